#pragma once

#include "game/GameTest.h"
#include "game/combat/Affector.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"

#include <string>

namespace hf {

// An ability that only notes how the tower set it up and whether it runs.
class TestAffector : public Affector {
public:
    using Affector::Initialize;
    void Initialize(const IAlignmentProvider* affectorAlignment, std::uint32_t mask) override {
        Affector::Initialize(affectorAlignment, mask);
        ++initializeCalls;
    }
    int initializeCalls = 0;
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// The game on the tower fixtures (tests/fixtures/scenes/TowerField.json): a level with a
// tower library, a rotated 4 x 3 grid of 2-unit cells and a single slot.
class TowerTest : public GameTest {
protected:
    void SetUp() override;
    // The engine again, with a preference store in `dataDir`, on the same scene.
    void Restart(const std::filesystem::path& dataDir);

    LevelManager& level() { return *LevelManager::instance(); }
    // A copy of the library's template placed the way the player places one.
    Tower& Place(const std::string& towerName, IPlacementArea& area, IntVector2 cell);
};

} // namespace hf
