#pragma once

#include "shop/TowerSaveData.h"

#include <optional>
#include <string>
#include <string_view>

namespace hf {

class PreferenceStore;

// Tower upgrade records in the preference store: one entry per tower name and level,
// keyed by the name followed by the level in decimal ("Mortar1"), holding the record
// as compact JSON.
class TowerSaveDataManager {
public:
    explicit TowerSaveDataManager(PreferenceStore& store) : m_Store(store) {}

    static std::string Key(std::string_view towerName, std::int32_t towerLevel);

    // Replaces any earlier record; throws when the store cannot write it.
    void Save(const TowerSaveData& saveData);
    // None when the tower was never upgraded at that level, or when the stored text is
    // not a readable record (a warning names the key: the store is user-writable).
    std::optional<TowerSaveData> Load(std::string_view towerName, std::int32_t towerLevel) const;

private:
    PreferenceStore& m_Store;
};

} // namespace hf
