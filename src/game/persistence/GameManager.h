#pragma once

#include "framework/LevelList.h"
#include "framework/persistence/GameManagerBase.h"
#include "game/persistence/GameDataStore.h"

namespace hf {

// The game's persistent manager: the saved data with the level list and the level
// progress. It keeps the screen awake for the whole run.
class GameManager : public GameManagerBase<GameManager, GameDataStore> {
public:
    Ref<LevelList> levelList;

    void Reflect(FieldVisitor& v) override {
        GameManagerBase::Reflect(v);
        v.Field("levelList", levelList);
    }

    // Records the stars and saves, for a level of the level list.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned);
    bool IsLevelCompleted(const std::string& levelId) const;
    std::int32_t GetStarsForLevel(const std::string& levelId) const;
    // The level list's entry for the active scene, or null.
    const LevelItem* GetLevelForCurrentScene() const;

protected:
    void Awake() override;

private:
    bool InLevelList(const std::string& levelId) const;
};

} // namespace hf
