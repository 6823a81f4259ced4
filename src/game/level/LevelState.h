#pragma once

namespace hf {

// The course of a level. The values are compared by range.
enum class LevelState {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};

constexpr const char* LevelStateName(LevelState state) {
    switch (state) {
    case LevelState::Intro:
        return "Intro";
    case LevelState::Building:
        return "Building";
    case LevelState::SpawningEnemies:
        return "SpawningEnemies";
    case LevelState::AllEnemiesSpawned:
        return "AllEnemiesSpawned";
    case LevelState::Lose:
        return "Lose";
    case LevelState::Win:
        return "Win";
    }
    return "Unknown";
}

} // namespace hf
