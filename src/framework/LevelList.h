#pragma once

#include "engine/assets/Asset.h"
#include "framework/KeyedList.h"
#include "framework/LevelItem.h"

namespace hf {

// Every level of the game in play order (designer data), read-only at run time.
class LevelList : public Asset, public KeyedList<LevelItem> {
public:
    LevelList() : KeyedList(m_Levels) {}

    void Reflect(FieldVisitor& v) override { v.Field("levels", m_Levels); }
    void OnLoaded() override { RebuildDictionary(path()); }

    // The first level whose scene has that name, or null.
    const LevelItem* GetLevelByScene(std::string_view scene) const;

private:
    std::vector<LevelItem> m_Levels;
};

} // namespace hf
