/*
 * Exercises the first level's HUD by calling button handlers and invoking click events directly,
 * then reading GameUI's state, the panel's texts and the range discs. The level's currency links
 * the parts: buy and upgrade buttons follow it, and upgrades and sales change it.
 * BuildingCompleted marks the turn from full refunds to sell values, so its place in a test
 * matters. The last test uses it to bring out an agent and follows that agent's health bar and
 * death effect.
 */
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/HealthVisualizer.h"
#include "framework/Poolable.h"
#include "framework/action/SelfDestroyTimer.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/ui/BuildInfoUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/RadiusVisualizerController.h"
#include "game/ui/TowerPlacementGhost.h"
#include "game/ui/TowerSpawnButton.h"
#include "game/ui/TowerUI.h"

#include <nlohmann/json.hpp>

namespace hf {
namespace {

// The first level's HUD: its sidebar, tower panel and range discs, as the scene wires them.
class Level1HudTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame(HOLDFAST_ASSETS_DIR, 3);
        // Both systems are added before the scene loads, so they are there when its components
        // start.
        engine->AddSystem<InputSystem>();
        engine->AddSystem<UiSystem>();
        LoadScene("Level1");
        Frames(2);
        ui = GameUI::instance().Get();
        level = LevelManager::instance().Get();
        scene().FindObjectsOfType(buttons);
        panel = scene().Find("Tower Panel")->GetComponent<TowerUI>();
    }

    // A button may have no tower yet, hence the null check. A missing name throws, so the test
    // fails with that name in the message.
    TowerSpawnButton& ButtonFor(const std::string& name) {
        for (TowerSpawnButton* b : buttons)
            if (b->tower() && b->tower()->towerName == name)
                return *b;
        throw std::runtime_error("no button for " + name);
    }
    // Puts the tower straight on the grid, with no ghost and no purchase through GameUI; the
    // caller picks a free cell.
    Tower& Place(const std::string& name, const IntVector2& cell) {
        Tower& tower = Instantiate((*level->towerLibrary)[name]);
        tower.Initialize(scene().Find("Grid South")->GetComponent<IPlacementArea>(), cell);
        return tower;
    }
    Currency& money() { return level->currency(); }
    Button& Upgrade() { return *panel->upgradeButton; }
    Button& Sell() { return *panel->sellButton; }
    const std::string& TextOf(const char* path) { return scene().Find(path)->GetComponent<Text>()->text; }

    GameUI* ui = nullptr;
    LevelManager* level = nullptr;
    TowerUI* panel = nullptr;
    std::vector<TowerSpawnButton*> buttons;
};

TEST_F(Level1HudTest, BuyButtonsFollowTheMoneyExactlyWhenTheirPriceIsCrossed) {
    // One button per library tower, in library order, with its first level's price and icon.
    ASSERT_EQ(buttons.size(), 6u);
    std::vector<std::string> names, keys;
    for (const TowerSpawnButton* b : buttons) {
        names.push_back(b->tower()->towerName);
        keys.push_back(b->keyText->text);
        EXPECT_EQ(b->buttonText->text, std::to_string(b->tower()->purchaseCost()));
        EXPECT_NE(b->towerIcon->sprite.Get(), nullptr) << b->tower()->towerName;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Gatling", "Frost", "Mint", "Mortar", "Missile", "Titan"}));
    EXPECT_EQ(keys,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})); // the digit keys that build them

    TowerSpawnButton& mortar = ButtonFor("Mortar"); // 35
    EXPECT_EQ(money().currentCurrency(), 30);
    EXPECT_FALSE(mortar.buyButton->interactable);
    EXPECT_EQ(mortar.energyIcon->color, mortar.energyInvalidColor);
    // From 30 the balance goes to 34, 35, 45 and back to 34. At exactly 35 the tower is
    // affordable, and falling below the price locks the button again.
    const struct {
        int add;
        bool affordable;
    } steps[] = {{4, false}, {1, true}, {10, true}, {-11, false}};
    for (const auto& step : steps) {
        money().AddCurrency(step.add);
        EXPECT_EQ(mortar.buyButton->interactable, step.affordable) << money().currentCurrency();
        EXPECT_EQ(mortar.energyIcon->color,
                  step.affordable ? mortar.energyDefaultColor : mortar.energyInvalidColor);
    }
    // Its price of 15 is still covered by the 34 that are left.
    EXPECT_TRUE(ButtonFor("Gatling").buyButton->interactable);
}

TEST_F(Level1HudTest, ATapStartsPlacingAndADragOffTheButtonCarriesTheTower) {
    TowerSpawnButton& gatling = ButtonFor("Gatling");
    TowerSpawnButton& frost = ButtonFor("Frost");
    gatling.OnClick();
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Gatling");
    frost.OnClick(); // a second tap switches the tower
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Frost");

    PointerEventData drag;
    const ScreenRect rect = gatling.GetComponent<RectTransform>()->screenRect();
    // 0.4 of the width from the centre is still inside the button, whose edge lies at 0.5.
    drag.position = rect.center() + Vector2(rect.size.x * 0.4f, 0.0f);
    gatling.OnDrag(drag); // while building a drag-off changes nothing
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Frost");
    // A drag starts a placement only from the normal state, so the Frost ghost has to go first.
    ui->CancelGhostPlacement();
    gatling.OnDrag(drag); // still over the button
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    // Five units past the button's edge, which is what turns the drag into a placement.
    drag.position.y = rect.max().y + 5.0f;
    gatling.OnDrag(drag);
    EXPECT_EQ(ui->state(), GameUI::State::BuildingWithDrag);
    EXPECT_EQ(ui->currentGhost()->controller()->towerName, "Gatling");
}

TEST_F(Level1HudTest, ThePanelOffersWhatTheTowerAllows) {
    Tower& gatling = Place("Gatling", {0, 0}); // levels cost 15, 25, 45; sells for 8, 20, 42
    money().SetCurrentCurrency(20);
    ui->SelectTower(&gatling);
    EXPECT_EQ(panel->shownTower(), &gatling);
    EXPECT_TRUE(Upgrade().sceneObject().activeSelf());
    EXPECT_FALSE(Upgrade().interactable); // 25 wanted
    EXPECT_EQ(TextOf("Tower Panel/Panel/Upgrade/Cost"), "25");
    EXPECT_EQ(TextOf("Tower Panel/Panel/Upgrade/Next"), "SPINS UP TO A SECOND BARREL.");
    // Before the first wave a sale refunds everything paid.
    EXPECT_TRUE(Sell().sceneObject().activeSelf());
    EXPECT_EQ(TextOf("Tower Panel/Panel/Sell/Refund"), "15");
    // Brings the balance to exactly the 25 asked. The tower is not selected again, so the open
    // panel must follow the money by itself.
    money().AddCurrency(5); // enough while the panel is open
    EXPECT_TRUE(Upgrade().interactable);

    Upgrade().onClick.Invoke();
    EXPECT_EQ(gatling.currentLevel(), 1);
    EXPECT_EQ(money().currentCurrency(), 0);
    level->BuildingCompleted(); // the waves run: the level's sell value
    money().SetCurrentCurrency(100);
    // Selecting again fills the panel for the new level. The refund is now 20, where the full
    // refund would have been 15 + 25 = 40.
    ui->SelectTower(&gatling);
    EXPECT_EQ(TextOf("Tower Panel/Panel/Sell/Refund"), "20");
    Upgrade().onClick.Invoke();
    ui->SelectTower(&gatling); // at the last level there is nothing to upgrade
    EXPECT_EQ(gatling.currentLevel(), 2);
    EXPECT_FALSE(Upgrade().sceneObject().activeSelf());
    EXPECT_EQ(TextOf("Tower Panel/Panel/Sell/Refund"), "42");

    Sell().onClick.Invoke();
    // The upgrade to the last level took 45 of the 100 and the sale paid 42, which leaves 97.
    EXPECT_EQ(money().currentCurrency(), 100 - 45 + 42);
    EXPECT_EQ(panel->shownTower(), nullptr);
    // The panel is hidden by switching off its canvas, so the component can still be reached and
    // asked.
    EXPECT_FALSE(panel->GetComponent<Canvas>()->enabled());
}

TEST_F(Level1HudTest, RangeDiscsRideOnTheGhostAndStandOnTheSelectedTower) {
    auto& discs = *scene().FindObjectOfType<RadiusVisualizerController>();
    ButtonFor("Gatling").OnClick();
    ASSERT_EQ(discs.radiusVisualizers().size(), 1u);
    // This reference is used to the end of the test, which works only because the disc is handed
    // on from owner to owner and not destroyed.
    const SceneObject& disc = *discs.radiusVisualizers()[0];
    EXPECT_EQ(disc.transform().parent(), &ui->currentGhost()->transform());
    EXPECT_EQ(disc.transform().localScale(), Vector3(18.0f)); // twice the sensing radius of 9
    EXPECT_EQ(disc.transform().localPosition(), Vector3(0.0f, 0.02f, 0.0f));
    const Color gatlingRange{1.0f, 0.85f, 0.3f, 0.25f}; // the attack's own colour, on the disc alone
    EXPECT_EQ(disc.GetComponent<MeshRenderer>()->material().color, gatlingRange);
    // The colour must go to this renderer's own material; tinting the shared one would recolour
    // whatever else uses it.
    EXPECT_NE(disc.GetComponent<MeshRenderer>()->sharedMaterial()->color, gatlingRange);
    EXPECT_EQ(scene().FindObjectOfType<BuildInfoUI>()->state(), BuildInfoUI::AnimationState::Showing);

    ui->CancelGhostPlacement(); // rescued from the ghost before it goes
    Frames(1);
    // The frame has let the ghost's destruction take effect. Had the disc still been its child, it
    // would be gone too, so this is checked before the disc is touched again.
    ASSERT_TRUE(discs.radiusVisualizers()[0]);
    EXPECT_EQ(disc.transform().parent(), &discs.transform());
    EXPECT_FALSE(disc.activeSelf());

    Tower& tower = Place("Gatling", {2, 0});
    ui->SelectTower(&tower);
    // The same disc moves from the controller to the tower and is switched on again.
    EXPECT_EQ(disc.transform().parent(), &tower.transform());
    EXPECT_TRUE(disc.activeInHierarchy());
    ui->DeselectTower();
    EXPECT_FALSE(disc.activeSelf());
    EXPECT_EQ(discs.radiusVisualizers().size(), 1u); // reused, never more than needed
}

} // namespace
} // namespace hf

namespace hf {
namespace {

TEST_F(Level1HudTest, DamagedAgentsShowTheirBarAndTheDeadLeaveAPooledBurst) {
    level->BuildingCompleted();
    std::vector<Agent*> agents;
    // The first agent needs some time to appear. The loop ends as soon as one is found and gives
    // up after 600 frames, so a level that spawns nothing fails at the assertion below instead of
    // hanging.
    for (int frame = 0; frame < 600 && agents.empty(); ++frame) {
        Frames(1);
        scene().FindObjectsOfType(agents);
    }
    ASSERT_FALSE(agents.empty());
    Agent& agent = *agents[0];
    SceneObject* bar = nullptr;
    // The bar is inactive at full health, so it is looked for among the agent's direct children.
    for (Transform* child : agent.transform().children())
        if (child->sceneObject().GetComponent<HealthVisualizer>())
            bar = &child->sceneObject();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeSelf()); // full health
    // A single point of damage is enough to bring the bar up.
    agent.TakeDamage(1.0f, agent.position(), nullptr);
    EXPECT_TRUE(bar->activeSelf());

    agent.Kill();
    std::vector<SelfDestroyTimer*> bursts;
    scene().FindObjectsOfType(bursts);
    ASSERT_FALSE(bursts.empty());
    // A set pool means the burst was taken from one and can be handed back for reuse.
    EXPECT_NE(bursts[0]->GetComponent<Poolable>()->pool, nullptr);
    Seconds(2); // back in its pool once its timer runs out
    // Emptied first, so that whatever is in the list afterwards comes from the new search. A burst
    // back in its pool must no longer be found.
    bursts.clear();
    scene().FindObjectsOfType(bursts);
    EXPECT_TRUE(bursts.empty());
}

} // namespace
} // namespace hf
