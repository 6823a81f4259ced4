/*
 * Builds a small HUD by hand on a fixture level and checks that its texts and fill image follow
 * the level's waves, money and base health. A test prepares the level's models, calls ShowHud to
 * wire and activate the displays, then changes the models and reads the texts back by object name.
 * The order matters, because the displays take their first values when they start.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/PlayerBaseHealth.h"
#include "game/ui/WaveUI.h"

namespace hf {
namespace {

// The currency, wave and base-health displays on the small fixture level.
class StatusDisplaysTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadScene("LevelSmall");
    }

    // The displays read their models when they first run.
    void ShowHud() {
        // The object is created inactive so that no display starts before its text and image
        // references are set; SetActive(true) below releases them together.
        SceneObject& hud = scene().CreateObject("HUD", nullptr, false);
        hud.AddComponent<RectTransform>();
        canvas = &hud.AddComponent<Canvas>();
        waves = &hud.AddComponent<WaveUI>();
        waves->display.Reset(&AddText(hud, "Wave"));
        waves->enemiesNumber.Reset(&AddText(hud, "Enemies"));
        waves->waveFillImage.Reset(&scene().CreateObject("Fill", &hud.transform()).AddComponent<Image>());
        auto& money = hud.AddComponent<CurrencyUI>();
        money.display.Reset(&AddText(hud, "Money"));
        auto& health = hud.AddComponent<PlayerBaseHealth>();
        health.display.Reset(&AddText(hud, "Health"));
        hud.SetActive(true);
        Frames(1);
    }

    Text& AddText(SceneObject& parent, const char* name) {
        SceneObject& object = scene().CreateObject(name, &parent.transform());
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
    // Finds a direct child of the HUD by name, so it can be used only after ShowHud has built it.
    const std::string& TextOf(const char* name) {
        return scene().Find(std::string("HUD/") + name)->GetComponent<Text>()->text;
    }

    Canvas* canvas = nullptr;
    WaveUI* waves = nullptr;
};

TEST_F(StatusDisplaysTest, WaveTextsAndFillFollowTheWavesAnEmptyWaveIncluded) {
    LevelManager& level = *LevelManager::instance();
    WaveManager& manager = *level.waveManager();
    // Wave 1 of the fixture has three spawns (delays 1, 0, 2); then an empty wave and one of two.
    Wave& empty = scene().CreateObject("Empty Wave").AddComponent<Wave>();
    Wave& last = scene().CreateObject("Last Wave").AddComponent<Wave>();
    last.spawnInstructions = {manager.waves[0]->spawnInstructions[0], manager.waves[0]->spawnInstructions[0]};
    // Must happen before ShowHud, so that the wave display starts with three waves in the list.
    manager.waves = {manager.waves[0], Ref<Wave>(empty), Ref<Wave>(last)};
    ShowHud();
    EXPECT_FALSE(canvas->enabled()); // hidden until the first wave starts

    level.BuildingCompleted();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(TextOf("Wave"), "1/3");
    // 90 frames of 1/60 s make 1.5 s. The spawns with delays 1 and 0 fall within that time and the
    // third waits 2 s more, hence 2/3 below.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(waves->waveFillImage->fillAmount, manager.waveProgress());
    }
    EXPECT_EQ(TextOf("Enemies"), "2/3");
    Seconds(6);
    EXPECT_EQ(TextOf("Wave"), "3/3");
    // The total grows with the waves reached: 3 + 0 + 2 = 5.
    EXPECT_EQ(TextOf("Enemies"), "5/5"); // the empty wave counts nothing, the last one once
}

TEST_F(StatusDisplaysTest, MoneyAndBaseHealthShowEveryChange) {
    ShowHud();
    LevelManager& level = *LevelManager::instance();
    EXPECT_EQ(TextOf("Money"), "10");
    level.currency().TryPurchase(7);
    // No frame runs between the purchase and this check, so the text has to change during the call
    // itself: 10 - 7 = 3.
    EXPECT_EQ(TextOf("Money"), "3");

    EXPECT_EQ(TextOf("Health"), "3");
    PlayerHomeBase& base = *level.playerHomeBases()[0];
    base.TakeDamage(1.5f, Vector3(0), nullptr);
    // 3 - 1.5 leaves 1.5; whole amounts appear without decimals, fractions with as many as they
    // need.
    EXPECT_EQ(TextOf("Health"), "1.5");
    level.AddHomeBaseHealth(0.25f); // a heal arrives through the health change alone
    EXPECT_EQ(TextOf("Health"), "1.75");
}

} // namespace
} // namespace hf
