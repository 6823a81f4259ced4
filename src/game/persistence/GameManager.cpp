/*
 * Puts a level list check in front of the data store. An id outside the list is logged and
 * answered with false or 0, or is not recorded; a known id goes on to the store, and a completion
 * is saved at once.
 */
#include "game/persistence/GameManager.h"

#include "engine/platform/Screen.h"

namespace hf {

void GameManager::Awake() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    GameManagerBase::Awake();
}

bool GameManager::InLevelList(const std::string& levelId) const {
    // An unset level list contains no level, so each id is then refused.
    return levelList && levelList->ContainsKey(levelId);
}

void GameManager::CompleteLevel(const std::string& levelId, std::int32_t starsEarned) {
    if (!InLevelList(levelId)) {
        Log::Warning("[GAME] Cannot complete level with id = " + levelId + ". Not in level list");
        return;
    }
    m_DataStore.CompleteLevel(levelId, starsEarned);
    // Runs on every accepted completion, even when the stored star count did not improve.
    SaveData();
}

bool GameManager::IsLevelCompleted(const std::string& levelId) const {
    if (!InLevelList(levelId)) {
        Log::Warning("[GAME] Cannot check if level with id = " + levelId +
                     " is completed. Not in level list");
        return false;
    }
    return m_DataStore.IsLevelCompleted(levelId);
}

std::int32_t GameManager::GetStarsForLevel(const std::string& levelId) const {
    if (!InLevelList(levelId)) {
        Log::Warning("[GAME] Cannot get stars for level with id = " + levelId + ". Not in level list");
        return 0;
    }
    return m_DataStore.GetNumberOfStarForLevel(levelId);
}

const LevelItem* GameManager::GetLevelForCurrentScene() const {
    // Matches by the name of the active scene, so the result changes with the loaded scene.
    return levelList ? levelList->GetLevelByScene(Engine::Get().scenes().activeSceneName()) : nullptr;
}

} // namespace hf
