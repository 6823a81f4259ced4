/*
 * Stores upgrade records as JSON text under a key that Save and Load both build with Key, so the
 * two cannot disagree about where a record lies.
 */
#include "shop/TowerSaveDataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/RecordJson.h"

namespace hf {

std::string TowerSaveDataManager::Key(std::string_view towerName, std::int32_t towerLevel) {
    return std::string(towerName) + std::to_string(towerLevel);
}

void TowerSaveDataManager::Save(const TowerSaveData& saveData) {
    m_Store.SetString(Key(saveData.towerName, saveData.towerLevel), RecordJson::ToText(saveData));
}

std::optional<TowerSaveData> TowerSaveDataManager::Load(std::string_view towerName,
                                                        std::int32_t towerLevel) const {
    const std::string key = Key(towerName, towerLevel);
    if (!m_Store.HasKey(key))
        return std::nullopt;
    // FromText fills this record in place, so after a format error it may be half filled and is
    // dropped rather than returned.
    TowerSaveData record;
    try {
        RecordJson::FromText(m_Store.GetString(key), record);
    } catch (const RecordFormatError& error) {
        Log::Warning("[TOWER UPGRADES] Ignoring the upgrade record '" + key + "': " + error.what());
        return std::nullopt;
    }
    return record;
}

} // namespace hf
