/*
 * Keeps one record per level id, searched linearly. CompleteLevel adds or improves a record, and
 * the two queries read through Find. The save and load hooks only write to the log.
 */
#include "game/persistence/GameDataStore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace hf {

void GameDataStore::PreSave() {
    Log::Info("[GAME] Saving Game");
}

void GameDataStore::PostLoad() {
    Log::Info("[GAME] Loaded Game");
}

// The pointer refers into the vector, so it must not be kept across a CompleteLevel call that may
// add a record.
const LevelSaveData* GameDataStore::Find(const std::string& levelId) const {
    const auto it = std::find_if(completedLevels.begin(), completedLevels.end(),
                                 [&](const LevelSaveData& level) { return level.id == levelId; });
    return it == completedLevels.end() ? nullptr : &*it;
}

void GameDataStore::CompleteLevel(const std::string& levelId, std::int32_t starsEarned) {
    const auto it = std::find_if(completedLevels.begin(), completedLevels.end(),
                                 [&](const LevelSaveData& level) { return level.id == levelId; });
    if (it == completedLevels.end())
        completedLevels.emplace_back(levelId, starsEarned);
    else
        it->numberOfStars = std::max(it->numberOfStars, starsEarned);
}

bool GameDataStore::IsLevelCompleted(const std::string& levelId) const {
    // The record itself marks completion, so a level finished with 0 stars counts as completed.
    return Find(levelId) != nullptr;
}

std::int32_t GameDataStore::GetNumberOfStarForLevel(const std::string& levelId) const {
    const LevelSaveData* level = Find(levelId);
    return level ? level->numberOfStars : 0;
}

} // namespace hf
