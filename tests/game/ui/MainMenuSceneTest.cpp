/*
 * Runs the shipped main menu in a live engine and checks page navigation, the volume sliders,
 * saving and quitting. A test first calls Open, which restarts the engine and hands back the menu
 * component, then works the pages, sliders or escape key. Results are read from the page canvases,
 * the mixer asset, the saved text and the engine's quit flag. Input state is reached statically
 * and outlives a single engine, so it is cleared after each test.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/menu/ExitButton.h"
#include "game/persistence/SaveTest.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hf {
namespace {

// The shipped main menu scene, driven through its pages.
class MainMenuSceneTest : public SaveTest {
protected:
    void TearDown() override {
        Input::state().Clear();
        SaveTest::TearDown();
    }
    // The reference belongs to the scene just loaded. A second Open loads the scene again, so use
    // the newest result from then on.
    TowerDefenseMainMenu& Open() {
        Restart(HOLDFAST_ASSETS_DIR);
        engine->AddSystem<UiSystem>();
        engine->AddSystem<AudioSystem>(AudioConfig{.driver = "dummy"});
        engine->scenes().LoadSceneNow("MainMenu");
        Frames(1);
        return *engine->scenes().activeScene().Find("Main Menu")->GetComponent<TowerDefenseMainMenu>();
    }
    // Holds the key for one frame, then releases it and begins a new input frame, so that the next
    // call starts with the key up.
    void PressEscape() {
        Input::state().SetKey(KeyCode::Escape, true);
        Frames(1);
        Input::state().SetKey(KeyCode::Escape, false);
        Input::state().BeginFrame();
    }
    float Db(const std::string& parameter) {
        float db = 1.0f;
        EXPECT_TRUE(engine->assets().Load<AudioMixer>("data/audio/GameMixer.json").GetFloat(parameter, db));
        return db;
    }
    static bool Shown(const SimpleMainMenuPage& page) { return page.canvas->enabled(); }
};

TEST_F(MainMenuSceneTest, TheSlidersDriveTheMixerAndClosingTheOptionsPageSavesThem) {
    TowerDefenseMainMenu& menu = Open();
    EXPECT_TRUE(Shown(*menu.titleMenu));
    EXPECT_FALSE(Shown(*menu.optionsMenu));
    menu.ShowOptionsMenu();
    OptionsMenu& options = *menu.optionsMenu;
    EXPECT_EQ(options.masterSlider->value(), 1.0f);

    options.masterSlider->SetValue(0.3f);
    options.sfxSlider->SetValue(0.6f);
    options.musicSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(Db("masterVolume"), GameManager::LogarithmicDbTransform(0.3f));
    EXPECT_FLOAT_EQ(Db("sfxVolume"), GameManager::LogarithmicDbTransform(0.6f));
    // A logarithm has no finite value at 0, so a silent slider is expected at a floor of -80 dB.
    EXPECT_FLOAT_EQ(Db("musicVolume"), -80.0f);
    EXPECT_EQ(Saved().masterVolume, 1.0f); // nothing is stored while the sliders move

    PressEscape();
    EXPECT_TRUE(Shown(*menu.titleMenu));
    EXPECT_FALSE(Shown(options));
    EXPECT_EQ(menu.pageStack().size(), 1u);
    // The three volumes take 20 + 16 + 18 characters and the start of the next key takes 3, which
    // gives the 57 compared here.
    EXPECT_EQ(SavedText().substr(0, 57), R"({"masterVolume":0.3,"sfxVolume":0.6,"musicVolume":0.0,"go)");

    // After a restart the mixer must hold the saved level before the options page is even opened.
    TowerDefenseMainMenu& again = Open();
    EXPECT_FLOAT_EQ(Db("sfxVolume"), GameManager::LogarithmicDbTransform(0.6f));
    again.ShowOptionsMenu();
    EXPECT_FLOAT_EQ(again.optionsMenu->masterSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(again.optionsMenu->sfxSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(again.optionsMenu->musicSlider->value(), 0.0f);
}

TEST_F(MainMenuSceneTest, EscapeGoesBackAPageAndQuitsFromTheTitlePage) {
    TowerDefenseMainMenu& menu = Open();
    menu.ShowLevelSelectMenu();
    menu.ShowOptionsMenu();
    // The stack holds title, level select and options; escape drops the last, leaving two.
    PressEscape();
    EXPECT_TRUE(Shown(*menu.levelSelectMenu));
    EXPECT_FALSE(Shown(*menu.optionsMenu));
    EXPECT_EQ(menu.pageStack().size(), 2u);

    menu.ShowOptionsMenu();
    // Going to the title unwinds all three pages at once instead of pushing a fourth.
    menu.ShowTitleScreen();
    EXPECT_TRUE(Shown(*menu.titleMenu));
    EXPECT_EQ(menu.pageStack().size(), 1u);
    EXPECT_FALSE(engine->quitRequested());
    PressEscape();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuSceneTest, TheQuitButtonQuitsWithoutRunningItsClickListeners) {
    Open();
    auto* quit = engine->scenes().activeScene().Find("Title Page/Quit Button")->GetComponent<ExitButton>();
    ASSERT_NE(quit, nullptr);
    int clicked = 0;
    quit->onClick.AddListener([&] { ++clicked; });
    PointerEventData click;
    quit->OnPointerClick(click);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(clicked, 0);
}

} // namespace
} // namespace hf
