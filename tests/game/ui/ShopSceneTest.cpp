/*
 * Plays the shop scene with real saved data and checks tower upgrades, switching between towers
 * and the item page. Tests set the gold, press buttons through the component methods, then compare
 * the shop's values, its texts and the stored records. Calling Start again replaces the engine but
 * keeps the test's data folder, which is how persistence is checked. References to scene objects
 * taken before such a restart must not be used after it.
 */
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/ui/ShellTest.h"
#include "shop/ShopItemButton.h"
#include "shop/ShopMenu.h"
#include "shop/ShopScreenManager.h"
#include "shop/TowerSaveDataManager.h"

namespace hf {
namespace {

class ShopSceneTest : public ShellTest {
protected:
    // Looks the manager up on each call, so it stays valid after Start has replaced the engine.
    ShopScreenManager& shop() { return Find<ShopScreenManager>("Shop"); }
};

TEST_F(ShopSceneTest, UpgradesCostFiveGoldAndRaiseTheValueByHalfWithinTheirCaps) {
    // The rows fit a raise of half the value with a limit on the raise: 12 would gain 6 but gains
    // 5, and health of 60 would gain 30 but gains 20. The 0.333 row expects a rounded result,
    // since half more is 0.4995.
    const struct {
        float current, next;
        float (*calculate)(float);
    } cases[] = {{2, 3, &ShopScreenManager::CalculateUpgradeFireRate},
                 {3, 4.5f, &ShopScreenManager::CalculateUpgradeFireRate},
                 {4, 6, &ShopScreenManager::CalculateUpgradeDamage},
                 {12, 17, &ShopScreenManager::CalculateUpgradeDestroyTime},
                 {0.333f, 0.5f, &ShopScreenManager::CalculateUpgradeDamage},
                 {0, 0, &ShopScreenManager::CalculateUpgradeDamage},
                 {60, 80, &ShopScreenManager::CalculateUpgradeHealth},
                 {100, 120, &ShopScreenManager::CalculateUpgradeHealth}};
    for (const auto& c : cases)
        EXPECT_EQ(c.calculate(c.current), c.next) << c.current;

    Start("ShopMenu");
    ASSERT_EQ(shop().currentTower()->towerName, "Gatling");
    EXPECT_EQ(shop().currentHealth, 60.0f);
    EXPECT_FALSE(Find<Button>("Shop Canvas/Upgrade Panel/Damage Buy Button").interactable)
        << "nothing to raise";
    // One gold short of the price: neither the gold nor the health may change.
    game().SaveGoldScore(4);
    shop().UpgradeHealthButton();
    EXPECT_EQ(game().GetGoldScore(), 4);
    EXPECT_EQ(shop().currentHealth, 60.0f);

    // 9 gold less the price of 5 leaves 4, and health goes from 60 to 80. The next offer is then
    // 100, again 20 higher.
    game().SaveGoldScore(9);
    shop().UpgradeHealthButton();
    EXPECT_EQ(game().GetGoldScore(), 4);
    EXPECT_EQ(shop().currentHealth, 80.0f);
    EXPECT_EQ(shop().upgradeHealth, 100.0f);
    EXPECT_EQ(Find<Text>("Shop Canvas/Gold Panel/Gold Value").text, "4");
    EXPECT_EQ(Find<Text>("Shop Canvas/Upgrade Panel/Health Now").text, "80");

    // At a later level (at level 0 a tower takes its level's own maximum whatever was bought),
    // the record and the gold survive a restart, and the tower's next game has the bought health.
    Find<Slider>("Shop Canvas/Upgrade Panel/Level Slider").SetValue(1);
    // Read after the slider has moved to level 1, so the expected purchase is worked out from that
    // level's own health.
    const float levelOne = shop().currentHealth;
    game().SaveGoldScore(5);
    shop().UpgradeHealthButton();
    const float bought = ShopScreenManager::CalculateUpgradeHealth(levelOne);
    EXPECT_EQ(shop().currentHealth, bought);
    // The shop opens at level 0 again, so it shows the 80 bought first; the level 1 purchase is
    // checked through its record below.
    Start("ShopMenu");
    EXPECT_EQ(game().GetGoldScore(), 0);
    EXPECT_EQ(shop().currentHealth, 80.0f);
    const std::optional<TowerSaveData> record =
        TowerSaveDataManager(*engine->preferences()).Load("Gatling", 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->health, bought);
    Start("Level1");
    Tower& placed = Instantiate((*level().towerLibrary)["Gatling"]);
    placed.Initialize(nullptr, {0, 0});
    // One upgrade takes the placed tower from level 0 to level 1, the level whose record holds the
    // bought health.
    placed.UpgradeTower();
    EXPECT_EQ(placed.configuration.currentHealth(), bought);
}

TEST_F(ShopSceneTest, AnotherTowerIsShownAtItsFirstLevelWhateverLevelTheSliderShowed) {
    Start("ShopMenu");
    Slider& slider = Find<Slider>("Shop Canvas/Upgrade Panel/Level Slider");
    slider.SetValue(2);
    EXPECT_EQ(shop().currentTower()->currentLevel(), 2);
    // Levels count from 0 in code and from 1 on screen, so level 2 reads as LEVEL 3.
    EXPECT_EQ(Find<Text>("Shop Canvas/Upgrade Panel/Level").text, "LEVEL 3");
    shop().OnNextTowerButtonClicked();
    Frames(1);
    EXPECT_EQ(shop().currentTowerIdx, 1);
    EXPECT_EQ(Find<Text>("Shop Canvas/Upgrade Panel/Level").text, "LEVEL 1");
    EXPECT_EQ(slider.value(), 0.0f);
    // Back to the first tower, left at level 0 when it was switched away from.
    slider.SetValue(1);
    // The slider moved the second tower, not the first. The first must come back at level 0
    // although it stood at level 2 when the player left it.
    shop().OnPreviousTowerButtonClicked();
    EXPECT_EQ(shop().currentTower()->currentLevel(), 0);
    EXPECT_EQ(shop().currentTower()->towerName, "Gatling");
    // Counts the active tower objects, since switching must hide the tower it leaves.
    int shown = 0;
    for (const Ref<Tower>& tower : shop().allTowers())
        shown += tower->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Already at the first tower, so a further step back must keep index 0 rather than wrap round
    // or go negative.
    shop().OnPreviousTowerButtonClicked();
    EXPECT_EQ(shop().currentTowerIdx, 0);
}

TEST_F(ShopSceneTest, ItemsAreRecordedForPlayersWithEnoughGoldWhoKeepTheirGold) {
    Start("ShopMenu");
    ShopMenu& page = Find<ShopMenu>("Item Page");
    ASSERT_EQ(page.buttons().size(), 4u);
    ShopItemButton& first = *page.buttons()[0]->GetComponent<ShopItemButton>();
    ASSERT_EQ(first.item()->price, 10);
    EXPECT_FALSE(game().GetShopItems().has_value());

    game().SaveGoldScore(9);
    first.ButtonClicked();
    Text& error = *first.errorMessage;
    EXPECT_TRUE(error.enabled());
    EXPECT_EQ(error.text, "You need more gold to get this item");
    EXPECT_FALSE(game().GetShopItems().has_value());
    // The message goes away by itself within 1.1 seconds.
    Seconds(1.1);
    EXPECT_FALSE(error.enabled());

    game().SaveGoldScore(10);
    first.ButtonClicked();
    // Two clicks with exactly 10 gold both succeed because the price is checked but not deducted.
    // They add up in one entry with a quantity of 2, not in two entries.
    first.ButtonClicked();
    ASSERT_TRUE(game().GetShopItems().has_value());
    ASSERT_EQ(game().GetShopItems()->size(), 1u);
    EXPECT_EQ((*game().GetShopItems())[0].id, first.item()->id);
    EXPECT_EQ((*game().GetShopItems())[0].purchasedQty, 2);
    EXPECT_EQ(game().GetGoldScore(), 10);
    Start("ShopMenu");
    // The button is looked up afresh because the restart destroyed the scene that the earlier one
    // belonged to.
    EXPECT_EQ(
        Find<ShopMenu>("Item Page").buttons()[0]->GetComponent<ShopItemButton>()->GetPurchasedItemsCount(),
        2);
}

} // namespace
} // namespace hf
