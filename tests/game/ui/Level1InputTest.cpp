#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/camera/CameraRig.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/ui/GameUI.h"
#include "game/ui/TowerDefenseTouchInput.h"
#include "game/ui/TowerPlacementGhost.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

// The first level played through its input path, as a player at the keyboard would.
class Level1InputTest : public GameTest {
protected:
    void Start(const char* json) {
        StartGame(HOLDFAST_ASSETS_DIR, 3);
        engine->AddSystem<InputSystem>().AddSource(timeline);
        engine->AddSystem<UiSystem>();
        timeline = InputTimeline::Parse(nlohmann::json::parse(json), "test");
        LoadScene("Level1");
        rig = Camera::main()->GetComponent<CameraRig>();
        ASSERT_NE(rig, nullptr);
    }

    InputTimeline timeline;
    CameraRig* rig = nullptr;
};

// Screen points over Level1 at the camera's starting zoom: two cells of the south grid,
// the east slot and bare ground.
constexpr const char* k_CellA = "[596, 324]";
constexpr const char* k_CellB = "[625, 324]";
constexpr const char* k_SlotEast = "[880, 337]";

class Level1PlacementTest : public Level1InputTest {
protected:
    // Timeline entries: a move there, then a left click on the spot.
    static std::string Click(double t, const char* at, int button = 0) {
        return fmt::format(R"({{"t": {}, "type": "mouseMove", "position": {}}},
            {{"t": {}, "type": "mouseDown", "button": {}, "position": {}}},
            {{"t": {}, "type": "mouseUp", "button": {}, "position": {}}})",
                           t, at, t + 0.1, button, at, t + 0.15, button, at);
    }
    static std::string Key(double t, const char* key) {
        return fmt::format(
            R"({{"t": {}, "type": "keyDown", "key": "{}"}}, {{"t": {}, "type": "keyUp", "key": "{}"}})", t,
            key, t + 0.05, key);
    }
    static std::string Move(double t, const char* at) {
        return fmt::format(R"({{"t": {}, "type": "mouseMove", "position": {}}})", t, at);
    }
    void Play(const std::vector<std::string>& entries) {
        std::string json = "[";
        for (const std::string& e : entries)
            json += (json.size() > 1 ? "," : "") + e;
        Start((json + "]").c_str());
        ui = GameUI::instance().Get();
    }

    int currency() const { return LevelManager::instance()->currency().currentCurrency(); }
    std::vector<Tower*> Towers() {
        std::vector<Tower*> towers;
        scene().FindObjectsOfType(towers);
        std::erase_if(towers, [](Tower* t) { return !t->placementArea(); });
        return towers;
    }
    // Whether every renderer of the ghost shows the material for a valid position.
    static bool ShowsValid(const TowerPlacementGhost& ghost) {
        std::vector<MeshRenderer*> renderers;
        ghost.sceneObject().GetComponentsInChildren(renderers, true);
        EXPECT_FALSE(renderers.empty());
        for (const MeshRenderer* r : renderers)
            if (r->sharedMaterial() != ghost.material.Get())
                return false;
        return true;
    }

    GameUI* ui = nullptr;
};

TEST_F(Level1InputTest, TheCameraNeverLeavesTheLevelWhilePanningAndZoomingPastItsLimits) {
    LogCapture log;
    Start(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
              {"t": 0.2, "type": "keyDown", "key": "A"}, {"t": 0.2, "type": "keyDown", "key": "S"},
              {"t": 0.5, "type": "scroll", "delta": 20},
              {"t": 3.0, "type": "keyUp", "key": "A"}, {"t": 3.0, "type": "keyUp", "key": "S"},
              {"t": 3.1, "type": "drag", "button": 1, "from": [640, 360], "to": [1200, 700], "duration": 3},
              {"t": 6.5, "type": "mouseMove", "position": [1279, 719]},
              {"t": 8.0, "type": "scroll", "delta": -40},
              {"t": 8.5, "type": "mouseMove", "position": [0, 0]},
              {"t": 10.0, "type": "mouseMove", "position": [640, 360]}])");
    const Rect map = rig->mapSize;
    const float w = static_cast<float>(Screen::width());
    float nearest = rig->zoomDist(), furthest = rig->zoomDist();
    Vector2 reachedMin(1e9f), reachedMax(-1e9f);
    for (int frame = 0; frame < 660; ++frame) {
        Frames(1);
        const Vector3 look = rig->lookPosition();
        ASSERT_TRUE(std::isfinite(look.x) && std::isfinite(look.z) && std::isfinite(rig->zoomDist()));
        nearest = std::min(nearest, rig->zoomDist());
        furthest = std::max(furthest, rig->zoomDist());
        reachedMin = glm::min(reachedMin, Vector2(look.x, look.z));
        reachedMax = glm::max(reachedMax, Vector2(look.x, look.z));
        // The gliding camera's bottom corners stay on the map (a little slack for the glide).
        for (const Vector3& corner : {rig->FloorPointUnder({0, 0}), rig->FloorPointUnder({w, 0})}) {
            ASSERT_GE(corner.x, map.xMin() - 1.0f) << "frame " << frame;
            ASSERT_LE(corner.x, map.xMax() + 1.0f) << "frame " << frame;
            ASSERT_GE(corner.z, map.yMin() - 1.0f) << "frame " << frame;
        }
    }
    // The zoom went past both limits and sprang back.
    EXPECT_LT(nearest, rig->nearestZoom);
    EXPECT_GT(furthest, rig->furthestZoom);
    EXPECT_LE(rig->zoomDist(), rig->furthestZoom + 1e-3f);
    // The pans reached the bounds on every side they pushed against.
    EXPECT_LT(reachedMin.x, -20.0f);
    EXPECT_LT(reachedMin.y, -20.0f);
    EXPECT_GT(reachedMax.x, 20.0f);
    EXPECT_GT(reachedMax.y, 2.0f); // close in, the top of the view reaches the far edge early
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Level1InputTest, EscapePausesTheLevel) {
    Start(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
              {"t": 0.5, "type": "keyDown", "key": "Escape"},
              {"t": 0.55, "type": "keyUp", "key": "Escape"},
              {"t": 1.0, "type": "keyDown", "key": "D"}])");
    GameUI& ui = *GameUI::instance();
    Seconds(0.6);
    EXPECT_EQ(ui.state(), GameUI::State::Paused);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
    const double simulated = engine->time().time;
    const Vector3 look = rig->lookPosition();
    Seconds(1.0);
    EXPECT_EQ(engine->time().time, simulated); // nothing moves while paused
    EXPECT_EQ(rig->lookPosition(), look);      // the held key pans nothing

    ui.Unpause(); // the pause screen's resume
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_GT(rig->lookPosition().x, look.x);
}

TEST_F(Level1PlacementTest, ADigitKeyStartsPlacingUnderTheCursorAndAClickBuysOnThatCell) {
    Play({Move(0.1, k_CellA), Key(0.3, "Alpha1"), Move(0.55, k_CellB), Click(1.0, k_CellB)});
    Seconds(0.5);
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    TowerPlacementGhost* ghost = ui->currentGhost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->controller()->towerName, "Gatling"); // the library's first tower
    EXPECT_TRUE(ghost->sceneObject().activeSelf());       // shown under the cursor at once
    EXPECT_TRUE(ShowsValid(*ghost));
    const Vector3 first = ui->GetGhostPosition();
    EXPECT_EQ(first, ghost->targetPosition()); // the first move jumps

    // The cursor moves one cell on: the ghost glides there, snapped to the cell.
    for (int i = 0; i < 10 && ghost->targetPosition() == first; ++i)
        Frames(1);
    const Vector3 target = ghost->targetPosition();
    EXPECT_NEAR(glm::distance(first, target), 2.0f, 1e-3f); // one grid cell
    Frames(1);
    const float gliding = glm::distance(ui->GetGhostPosition(), target);
    EXPECT_GT(gliding, 0.1f);
    EXPECT_LT(gliding, 1.99f);
    Seconds(0.3);
    EXPECT_LT(glm::distance(ui->GetGhostPosition(), target), 0.1f);
    EXPECT_EQ(currency(), 30);

    Seconds(0.4); // the click pays and places
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_EQ(currency(), 15);
    const std::vector<Tower*> towers = Towers();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->placementArea()->transform().sceneObject().name(), "Grid South");
    EXPECT_NEAR(glm::distance(towers[0]->transform().position(), target), 0.0f, 1e-4f);
}

TEST_F(Level1PlacementTest, AnOccupiedCellOrTooLittleMoneyRefusesAndAClickOffTheAreasCancels) {
    LogCapture log;
    Play({Move(0.05, "[640, 360]"), Key(0.1, "Alpha1"), Click(0.2, k_CellA),
          // Over the tower just placed: red, and a click there buys nothing.
          Key(0.6, "Alpha1"), Click(0.8, k_CellA),
          // On the next cell it is green again; the camera pans away under the still
          // cursor and the click lands off every area: the placement ends unpaid.
          Move(1.2, k_CellB),
          R"({"t": 1.4, "type": "keyDown", "key": "S"}, {"t": 2.4, "type": "keyUp", "key": "S"})",
          R"({"t": 2.6, "type": "mouseDown", "button": 0}, {"t": 2.65, "type": "mouseUp", "button": 0})",
          // Mortar costs 35: its key does nothing.
          Key(3.0, "Alpha4"),
          // A second digit swaps the placement for another tower; a right click cancels it.
          Key(3.2, "Alpha1"), Key(3.3, "Alpha2"), Click(3.4, k_SlotEast, 1)});
    Seconds(0.5);
    ASSERT_EQ(Towers().size(), 1u);
    EXPECT_EQ(currency(), 15);

    Seconds(0.2);
    ASSERT_NE(ui->currentGhost(), nullptr);
    EXPECT_FALSE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ShowsValid(*ui->currentGhost()));
    Seconds(0.3);
    EXPECT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(Towers().size(), 1u);
    EXPECT_EQ(currency(), 15);

    Seconds(0.3);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_TRUE(ShowsValid(*ui->currentGhost()));
    Seconds(1.5);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_EQ(Towers().size(), 1u);
    EXPECT_EQ(currency(), 15);

    Seconds(0.3);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    LevelManager::instance()->currency().AddCurrency(10);
    Seconds(0.15);
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Gatling");
    Seconds(0.1); // another digit swaps the tower being placed
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Frost");
    Seconds(0.25);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(currency(), 25);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Level1PlacementTest, ClicksSelectATowerThatKeysThenUpgradeAndSell) {
    Play({Move(0.05, "[640, 360]"), Key(0.1, "Alpha1"), Click(0.2, k_CellA), Key(0.5, "Alpha1"),
          Click(0.6, k_SlotEast), Click(1.0, k_CellA), Key(1.3, "U"), // select, upgrade
          Click(1.5, k_SlotEast), Key(1.8, "Escape"),                 // select, deselect
          Click(2.0, k_SlotEast), Key(2.3, "Backspace"), Click(2.5, "[100, 100]")});
    std::vector<Tower*> selections;
    Seconds(0.9);
    ui->selectionChanged.Subscribe([&](Tower* t) { selections.push_back(t); });
    const std::vector<Tower*> towers = Towers();
    ASSERT_EQ(towers.size(), 2u);
    EXPECT_EQ(currency(), 0);
    Tower* onGrid =
        towers[0]->placementArea()->transform().sceneObject().name() == "Grid South" ? towers[0] : towers[1];
    Tower* onSlot = onGrid == towers[0] ? towers[1] : towers[0];
    SceneObject* ring = scene().Find("Selection/Selection Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeSelf());
    LevelManager::instance()->currency().AddCurrency(30);

    Seconds(0.3);
    EXPECT_EQ(ui->currentSelectedTower(), onGrid);
    EXPECT_TRUE(ring->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(onGrid->currentLevel(), 1);
    EXPECT_EQ(currency(), 5); // the second level costs 25
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_FALSE(ring->activeSelf());

    Seconds(0.3);
    EXPECT_EQ(ui->currentSelectedTower(), onSlot);
    Seconds(0.2);
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_EQ(ui->state(), GameUI::State::Normal); // Escape deselected instead of pausing

    Seconds(0.5);
    EXPECT_EQ(currency(), 20); // before the waves, a sale gives back all that was paid
    EXPECT_EQ(Towers().size(), 1u);
    EXPECT_FALSE(ui->isTowerSelected());
    Seconds(0.3); // a click on bare ground selects nothing
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_EQ(selections, (std::vector<Tower*>{nullptr, onGrid, nullptr, nullptr, onSlot, nullptr, nullptr,
                                               onSlot, nullptr, nullptr}));
}

TEST_F(Level1PlacementTest, WithTouchesATapMovesTheGhostAndADragFromTheGhostCarriesIt) {
    LogCapture log;
    Play({R"({"t": 0.1, "type": "touchBegin", "finger": 0, "position": [640, 360]},
             {"t": 0.15, "type": "touchEnd", "finger": 0, "position": [640, 360]},
             {"t": 0.5, "type": "touchBegin", "finger": 0, "position": [596, 324]},
             {"t": 0.55, "type": "touchEnd", "finger": 0, "position": [596, 324]},
             {"t": 0.6, "type": "touchBegin", "finger": 0, "position": [532, 434]},
             {"t": 0.65, "type": "touchEnd", "finger": 0, "position": [532, 434]},
             {"t": 0.8, "type": "touchBegin", "finger": 0, "position": [596, 324]},
             {"t": 0.85, "type": "touchEnd", "finger": 0, "position": [596, 324]},
             {"t": 1.0, "type": "drag", "finger": 0, "from": [596, 324], "to": [880, 337], "duration": 0.5})"});
    auto* touch = Camera::main()->GetComponent<TowerDefenseTouchInput>();
    Tower& gatling = (*LevelManager::instance()->towerLibrary)[0];
    Seconds(0.3);
    ASSERT_TRUE(touch->enabled());
    ui->SetToBuildMode(&gatling); // the build sidebar's tap

    Seconds(0.28); // a tap on a free cell moves the ghost there and offers to build it
    ASSERT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_TRUE(touch->confirmationButtons->canvasEnabled());
    EXPECT_FALSE(touch->invalidButtons->canvasEnabled());
    const Vector3 cell = ui->currentGhost()->targetPosition();
    Seconds(0.12); // a tap on the Build button above the tap buys it
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_FALSE(touch->confirmationButtons->canvasEnabled());
    EXPECT_EQ(currency(), 15);
    ASSERT_EQ(Towers().size(), 1u);
    EXPECT_NEAR(glm::distance(Towers()[0]->transform().position(), cell), 0.0f, 1e-4f);

    // A tap on the new tower's cell shows the ghost there, red; dragging it from there
    // onto the east slot turns it green.
    ui->SetToBuildMode(&gatling);
    Seconds(0.25);
    EXPECT_FALSE(ui->IsGhostAtValidPosition());
    EXPECT_TRUE(touch->invalidButtons->canvasEnabled());
    EXPECT_FALSE(touch->confirmationButtons->canvasEnabled());
    Seconds(0.25);
    EXPECT_EQ(ui->state(), GameUI::State::BuildingWithDrag);
    Seconds(0.4);
    EXPECT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_TRUE(touch->confirmationButtons->canvasEnabled());
    touch->OnTowerPlacementConfirmation();
    EXPECT_EQ(currency(), 0);
    EXPECT_EQ(Towers().size(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace hf
