/*
 * Starts the tower fixture scene, registering TestAffector first so that the type is known when
 * the scene loads, and places library copies.
 */
#include "game/towers/TowerTest.h"

#include "engine/scene/TypeRegistry.h"

namespace hf {

void TowerTest::SetUp() {
    GameTest::SetUp();
    TypeRegistry::Get().RegisterComponent<TestAffector>("TestAffector");
    LoadScene("TowerField");
    Frames(1);
}

void TowerTest::Restart(const std::filesystem::path& dataDir) {
    StartGame(HOLDFAST_TEST_FIXTURES, 1, dataDir);
    LoadScene("TowerField");
    Frames(1);
}

// Does not check the fit; the caller picks a free cell.
Tower& TowerTest::Place(const std::string& towerName, IPlacementArea& area, IntVector2 cell) {
    Tower& tower = Instantiate((*level().towerLibrary)[towerName]);
    tower.Initialize(&area, cell);
    return tower;
}

} // namespace hf
