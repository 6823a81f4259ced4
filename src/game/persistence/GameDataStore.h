#pragma once

#include "framework/persistence/GameDataStoreBase.h"
#include "game/persistence/LevelSaveData.h"

namespace hf {

// The game's saved data: the shared members, then one record per level that reached its
// end, in the order of first completion.
class GameDataStore final : public GameDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;

    void Reflect(FieldVisitor& v) {
        GameDataStoreBase::Reflect(v);
        v.Field("completedLevels", completedLevels);
    }

    void PreSave() override;
    void PostLoad() override;

    // Keeps the better of the stored and the new star count, or adds a record.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned);
    bool IsLevelCompleted(const std::string& levelId) const;
    // 0 when the level has no record.
    std::int32_t GetNumberOfStarForLevel(const std::string& levelId) const;

private:
    const LevelSaveData* Find(const std::string& levelId) const;
};

} // namespace hf
