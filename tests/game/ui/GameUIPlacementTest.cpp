#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/input/PointerInfo.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerLibrary.h"
#include "game/towers/TowerTest.h"
#include "game/ui/GameUI.h"
#include "game/ui/TowerPlacementGhost.h"

#include <string>
#include <vector>

namespace hf {
namespace {

using State = GameUI::State;

std::string Name(State state) {
    for (const EnumName& n : EnumTraits<State>::Names())
        if (n.value == static_cast<int>(state))
            return n.name;
    return "?";
}

// The in-level UI over the tower fixtures (a level with a library, a rotated 4 x 3 grid
// and a slot), with a camera looking straight down on the grid. Calls are made the way
// the sidebar, the tower panel and the pause screen make them.
class GameUIPlacementTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TypeRegistry::Get().RegisterComponent<TestAffector>("TestAffector");
        LoadScene("TowerField");
        // Straight above a 2 x 2 footprint of the grid.
        const IPlacementArea& grid = *scene().Find("Grid")->GetComponent<IPlacementArea>();
        SceneObject& object = scene().CreateObject("camera", nullptr, false);
        object.transform().SetPosition(grid.GridToWorld({1, 0}, {2, 2}) + Vector3(0, 20, 0));
        object.transform().SetEulerAngles({90, 0, 0});
        object.AddComponent<Camera>();
        ui = &object.AddComponent<GameUI>();
        ui->placementAreaMask = Layers::Mask(0);
        ui->towerSelectionLayer = Layers::Mask(9);
        object.SetActive(true);
        Frames(1);
        ui->stateChanged.Subscribe(
            [this](State from, State to) { log.push_back(Name(from) + ">" + Name(to)); });
        ui->selectionChanged.Subscribe(
            [this](Tower* t) { log.push_back("selected " + (t ? t->towerName : std::string("none"))); });
        centre.currentPosition = {Screen::width() * 0.5f, Screen::height() * 0.5f};
    }

    Tower& bolt() const { return (*LevelManager::instance()->towerLibrary)[0]; }
    Currency& money() const { return LevelManager::instance()->currency(); }

    GameUI* ui = nullptr;
    MouseCursorInfo centre;
    std::vector<std::string> log;
};

TEST_F(GameUIPlacementTest, PausingCancelsATappedPlacementButKeepsADraggedOneUntilTheNext) {
    ui->SetToBuildMode(&bolt());
    ui->TryMoveGhost(centre, false);
    ASSERT_TRUE(ui->IsGhostAtValidPosition());
    ui->Pause();
    EXPECT_EQ(log, (std::vector<std::string>{"Normal>Building", "Building>Normal", "selected none",
                                             "Building>Paused"}));
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);

    ui->Unpause();
    ui->SetToDragMode(&bolt());
    const Ref<TowerPlacementGhost> dragged(ui->currentGhost());
    ui->Pause();
    ui->Unpause();
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(ui->currentGhost(), dragged.Get()); // left over from the pause
    ui->SetToBuildMode(&bolt());                  // the next placement drops it
    EXPECT_NE(ui->currentGhost(), dragged.Get());
    Frames(1);
    EXPECT_FALSE(dragged);
    EXPECT_NE(ui->currentGhost(), nullptr);
}

TEST_F(GameUIPlacementTest, AGhostTurnsValidWhenTheMoneyArrivesAndTheConfirmationBuysIt) {
    money().SetCurrentCurrency(50);
    int becameValid = 0;
    ui->ghostBecameValid.Subscribe([&] { ++becameValid; });
    ui->SetToBuildMode(&bolt());
    ui->TryMoveGhost(centre, false);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->IsValidPurchase());
    ui->BuyTower(); // too little money: nothing happens and the ghost stays
    EXPECT_EQ(ui->state(), State::Building);
    money().AddCurrency(30);
    EXPECT_EQ(becameValid, 0);
    money().AddCurrency(30);
    money().AddCurrency(5);
    EXPECT_EQ(becameValid, 1); // once, until a move finds the ghost invalid again
    EXPECT_TRUE(ui->IsValidPurchase());

    ui->BuyTower();
    EXPECT_EQ(money().currentCurrency(), 15);
    EXPECT_EQ(ui->state(), State::Normal);
    std::vector<Tower*> towers;
    scene().FindObjectsOfType(towers);
    std::erase_if(towers, [](Tower* t) { return !t->placementArea(); });
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->placementArea()->transform().sceneObject().name(), "Grid");
}

TEST_F(GameUIPlacementTest, ATowerLeavingPlayWhileAnotherIsPlacedClearsTheSelection) {
    LogCapture errors;
    ui->SetToBuildMode(&bolt());
    ui->TryMoveGhost(centre, false);
    ui->BuyTower();
    std::vector<Tower*> towers;
    scene().FindObjectsOfType(towers);
    std::erase_if(towers, [](Tower* t) { return !t->placementArea(); });
    ASSERT_EQ(towers.size(), 1u);
    Tower& placed = *towers[0];

    ui->SelectTower(&placed); // as the tower panel's owner would
    ASSERT_EQ(ui->currentSelectedTower(), &placed);
    ui->SetToBuildMode(&bolt()); // the selection survives the start of a placement
    ASSERT_TRUE(ui->isTowerSelected());
    log.clear();
    placed.Remove(); // destroyed by an enemy, say
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_EQ(log, std::vector<std::string>{"selected none"});
    EXPECT_EQ(ui->state(), State::Building);
    EXPECT_EQ(errors.Texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace hf
