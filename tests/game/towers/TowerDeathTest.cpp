#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"

#include <vector>

namespace hf {
namespace {

IPlacementArea& AreaNamed(Scene& scene, const std::string& name) {
    std::vector<IPlacementArea*> areas;
    scene.FindObjectsOfType(areas);
    for (IPlacementArea* area : areas)
        if (area->transform().sceneObject().name() == name)
            return *area;
    throw std::runtime_error("no area " + name);
}

class TowerDeathTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame(HOLDFAST_ASSETS_DIR, 7);
        LoadScene("Level1");
        Frames(1);
    }
};

// Level1's towers are wired to leave play when they die, so a tower a brute destroys
// or a super tower at the end of its life stops firing and frees its cells.
TEST_F(TowerDeathTest, EveryLevel1TowerLeavesPlayWhenItDiesAndFreesItsCells) {
    IPlacementArea& area = AreaNamed(scene(), "Grid South");
    const IntVector2 cell{0, 0};
    for (const Ref<Tower>& kind : LevelManager::instance()->towerLibrary->configurations) {
        SCOPED_TRACE(kind->towerName);
        ASSERT_EQ(area.Fits(cell, kind->dimensions), TowerFitStatus::Fits);
        Tower& tower = Instantiate(*kind);
        tower.Initialize(&area, cell);
        Frames(1);
        Ref<Tower> placed(&tower);
        bool removed = false;
        tower.removed.Subscribe([&](DamageableBehaviour&) { removed = true; });
        tower.KillTower();
        Frames(2);
        EXPECT_TRUE(removed);
        EXPECT_FALSE(placed);
        EXPECT_EQ(area.Fits(cell, kind->dimensions), TowerFitStatus::Fits);
    }
}

} // namespace
} // namespace hf
