/*
 * Loads the demo menu scene into an engine with the UI and audio systems and works its widgets
 * through their own methods instead of pointer input. The slider's effect is read back from the
 * mixer asset, the scroll row's from the row itself, and the panel's animation is expected to be
 * playing already.
 */
#include "app/GameRunner.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

// The demo menu loads from the shipped assets and its widgets drive the mixer.
class MenuDemoTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Screen::Set(1280, 720);
        // Screen and input state are static and outlive a test, so they are set before the engine
        // starts and the input is cleared again in TearDown.
        Input::state().Clear();
        StartEngine(HOLDFAST_ASSETS_DIR);
        engine->AddSystem<UiSystem>();
        engine->AddSystem<AudioSystem>(AudioConfig{.driver = "dummy"});
        engine->scenes().LoadSceneNow("MenuDemo");
        Frames(2);
    }
    void TearDown() override {
        Input::state().Clear();
        EngineTest::TearDown();
    }
};

TEST_F(MenuDemoTest, SlidersSetMixerDecibelsAndTheRowScrolls) {
    Slider* master = scene().Find("Menu Canvas/Master Slider")->GetComponent<Slider>();
    ASSERT_NE(master, nullptr);
    auto& mixer = engine->assets().Load<AudioMixer>("data/audio/GameMixer.json");
    master->SetValue(0.5f);
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("masterVolume", db));
    // Half volume in decibels: 20 * log10(0.5) = -6.0206.
    EXPECT_NEAR(db, -6.0206f, 1e-3f);

    std::vector<Button*> buttons;
    scene().FindObjectsOfType(buttons);
    EXPECT_EQ(buttons.size(), 10u);
    ScrollRect* row = scene().Find("Menu Canvas/Level Row")->GetComponent<ScrollRect>();
    ASSERT_NE(row, nullptr);
    row->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(row->horizontalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(scene().Find("Menu Canvas/Animated Panel")->GetComponent<Animation>()->IsPlaying("Pulse"));
}

} // namespace
} // namespace hf
