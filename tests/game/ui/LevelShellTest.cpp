/*
 * Runs the screens around a level inside the game's own scenes: rewarded videos, the end screen,
 * the pause menu, coin labels and the main menu's opening video. A test starts a scene, with a
 * chosen outcome for videos where that matters, then changes the level state, presses menu entries
 * or asks for an ad, and lets frames pass. The UI state and the time scale link these parts: pause
 * and game over stop game time, and a video may resume a level that it paused itself but not one
 * stopped for another reason.
 */
#include "engine/core/RunRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PoolManager.h"
#include "game/ui/CoinValueText.h"
#include "game/ui/EndGameScreen.h"
#include "game/ui/GoldScorePanel.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ShellTest.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

// The accessors look their object up on each call, so they stay correct after a test starts again
// or changes scene. A reference kept across such a change would not.
class LevelShellTest : public ShellTest {
protected:
    // Needs a level with at least one home base.
    PlayerHomeBase& base() { return *level().playerHomeBases()[0]; }
    EndGameScreen& endScreen() { return Find<EndGameScreen>("Level Shell/End Screen"); }
    PauseMenu& pauseMenu() { return Find<PauseMenu>("Level Shell/Pause Menu"); }
    int currency() { return level().currency().currentCurrency(); }
};

TEST_F(LevelShellTest, ARewardedCurrencyVideoPausesTheLevelAndPaysOnlyWhenWatchedToTheEnd) {
    const struct {
        AdsConfig::Mode mode;
        bool pauses;
        int granted;
    } cases[] = {{AdsConfig::Mode::Finish, true, 30},
                 {AdsConfig::Mode::Skip, true, 0},
                 {AdsConfig::Mode::Fail, true, 0},
                 {AdsConfig::Mode::Unavailable, false, 0}};
    // Skip and Fail pause the level just as Finish does, but grant nothing; Unavailable has no
    // video to show, so the level must not pause at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(AdsConfig::ModeName(c.mode));
        Start("Level1", c.mode);
        // Read after Start, so the grant is measured against whatever money the level opens with.
        const int before = currency();
        const double time = engine->time().time;
        adsManager().ShowCurrencyAd();
        EXPECT_EQ(ui().state() == GameUI::State::Paused, c.pauses);
        FramesWhile(GameUI::State::Paused);
        EXPECT_NEAR(engine->time().time, time, 1e-9) << "no game time passes while the video plays";
        EXPECT_EQ(ui().state(), GameUI::State::Normal);
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        EXPECT_EQ(currency(), before + c.granted);
        EXPECT_FALSE(ads->showing());
    }
}

TEST_F(LevelShellTest, AVideoAfterTheLevelIsOverGrantsNothingAndLeavesItOver) {
    Start("Level1", AdsConfig::Mode::Finish);
    // Ten is below full health (it earns two stars, not three, in the end screen test), so a
    // health reward that got through would show in the last check.
    base().configuration.SetHealth(10.0f);
    level().ChangeLevelState(LevelState::Lose);
    ASSERT_EQ(ui().state(), GameUI::State::GameOver);
    adsManager().ShowHealthRewardAd();
    adsManager().ShowCurrencyAd();
    // Twice the 60 frames that other tests allow for a video to end, so a late reward or resume
    // would be caught too.
    Frames(120);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(ui().state(), GameUI::State::GameOver);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(base().configuration.currentHealth(), 10.0f);

    // The player's own pause is the player's to end: a video does not end it.
    Start("Level1", AdsConfig::Mode::Finish);
    ui().Pause();
    adsManager().ShowHealthRewardAd();
    Frames(60);
    EXPECT_EQ(ui().state(), GameUI::State::Paused);
}

// Gold is added to what was there: a loss with 149 currency left turns 1 into 6, while a win with
// 24 left adds nothing to 7. The third row starts one below the largest 32-bit value and must stop
// at that value instead of wrapping round.
TEST_F(LevelShellTest, TheEndScreenRecordsStarsFromTheKeepsHealthAndPaysGoldOnce) {
    const struct {
        float health;
        LevelState outcome;
        int stars;
        int currency;
        std::int32_t goldBefore;
        std::int32_t goldAfter;
        const char* message;
    } cases[] = {
        {20, LevelState::Win, 3, 99, 0, 3, "THE WINDING ROAD COMPLETE!"},
        {10, LevelState::Win, 2, 24, 7, 7, "THE WINDING ROAD COMPLETE!"},
        {6, LevelState::Win, 1, 250, std::numeric_limits<std::int32_t>::max() - 1,
         std::numeric_limits<std::int32_t>::max(), "THE WINDING ROAD COMPLETE!"},
        {0, LevelState::Lose, 0, 149, 1, 6, "THE WINDING ROAD FAILED!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        // Clears the stored progress, so that a row cannot read stars or gold left by the row
        // before it.
        std::filesystem::remove_all(m_Root / "data");
        Start("Level1");
        // Gold, currency and health must be in place before the state changes, because the score
        // is taken at that moment. The checks below run without a frame in between, so saving and
        // showing the result must happen inside the state change itself.
        game().SaveGoldScore(c.goldBefore);
        level().currency().SetCurrentCurrency(c.currency);
        base().configuration.SetHealth(c.health);
        level().ChangeLevelState(c.outcome);
        // A later outcome in the same level (a base falling after the win) pays nothing more.
        level().ChangeLevelState(c.outcome == LevelState::Win ? LevelState::Lose : LevelState::Win);
        EXPECT_EQ(game().GetStarsForLevel("level1"), c.stars);
        // Holds for the lost row as well: a loss is recorded as completed with zero stars.
        EXPECT_TRUE(game().IsLevelCompleted("level1"));
        EXPECT_EQ(game().GetGoldScore(), c.goldAfter);
        EXPECT_EQ(Find<Text>("Level Shell/End Screen/Panel/Message").text, c.message);
        // The label is compared with the level's own gold, not with the stored total, so the cap
        // in the third row does not affect it.
        EXPECT_EQ(Find<Text>("Level Shell/End Screen/Panel/Level Gold").text,
                  std::to_string(GoldScorePanel::LevelGold(c.currency)));
        EXPECT_TRUE(Find<Canvas>("Level Shell/End Screen").enabled());
        EXPECT_EQ(ui().state(), GameUI::State::GameOver);
        EXPECT_EQ(engine->time().timeScale, 0.0f);
        Frames(1);
    }
}

// Full health or more gives three stars, half or more two, anything above zero one, and the rest
// none. So 19.5 / 20 = 0.975 gives two and 9.9 / 20 = 0.495 gives one. A total of zero must give
// zero stars despite having no meaningful share.
TEST_F(LevelShellTest, StarBandsForEveryShareOfHealthLeft) {
    const struct {
        float remaining, total;
        int stars;
    } cases[] = {{20, 20, 3},   {21, 20, 3}, {19.5f, 20, 2}, {10, 20, 2}, {9.9f, 20, 1},
                 {0.1f, 20, 1}, {0, 20, 0},  {-1, 20, 0},    {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EndGameScreen::CalculateScore(c.remaining, c.total), c.stars)
            << c.remaining << "/" << c.total;
    // Both placeholders are filled, and the Ö, which takes two bytes in UTF-8, has to come through
    // the upper-casing intact.
    EXPECT_EQ(EndGameScreen::FormatMessage("{0} COMPLETE! {0}", "Level Öne"),
              "LEVEL ÖNE COMPLETE! LEVEL ÖNE");
}

TEST_F(LevelShellTest, PauseFreezesTimeAndEscapeResumesWithoutPausingAgainInTheSameFrame) {
    InputTimeline timeline = InputTimeline::Parse(nlohmann::json::parse(R"([
        {"t": 0.5, "type": "keyDown", "key": "Escape"}, {"t": 0.55, "type": "keyUp", "key": "Escape"},
        {"t": 1.0, "type": "keyDown", "key": "Escape"}, {"t": 1.05, "type": "keyUp", "key": "Escape"}])"),
                                                  "test");
    // The fixture's engine goes first, then a new one is built by hand so that the input system
    // exists before the level loads.
    engine.reset();
    StartGame(HOLDFAST_ASSETS_DIR, 1, m_Root / "data");
    engine->AddSystem<InputSystem>().AddSource(timeline);
    LoadScene("Level1");
    // Stops between the two presses, at 0.5 and 1.0.
    Seconds(0.75);
    ASSERT_EQ(ui().state(), GameUI::State::Paused);
    EXPECT_TRUE(Find<Canvas>("Level Shell/Pause Menu").enabled());
    EXPECT_EQ(pauseMenu().state(), PauseMenu::State::Open);
    EXPECT_EQ(Find<Text>("Level Shell/Pause Menu/Panel/Title").text, "The Winding Road");
    const double frozen = engine->time().time;
    // Reaches 0.95, still short of the second press. The timeline runs on while game time stands
    // still; otherwise the press at 1.0 could never arrive to end the pause.
    Seconds(0.2);
    EXPECT_EQ(engine->time().time, frozen);
    Seconds(0.5);
    // If the one press were handled twice, as resume and then as pause, the state would be Paused
    // here.
    EXPECT_EQ(ui().state(), GameUI::State::Normal);
    EXPECT_FALSE(Find<Canvas>("Level Shell/Pause Menu").enabled());
    EXPECT_GT(engine->time().time, frozen);
}

TEST_F(LevelShellTest, EachPauseChoiceWaitsForItsConfirmationAndASecondPressWithdrawsIt) {
    Start("Level1");
    ui().Pause();
    Frames(1);
    // These references stay good for the whole test because no confirm button is pressed, so no
    // other scene is loaded.
    PauseMenu& menu = pauseMenu();
    Button& leave = Find<Button>("Level Shell/Pause Menu/Panel/Level Select Button");
    Button& restart = Find<Button>("Level Shell/Pause Menu/Panel/Restart Button");
    SceneObject& leaveConfirm = *scene().Find("Level Shell/Pause Menu/Panel/Level Select Confirm Button");
    SceneObject& restartConfirm = *scene().Find("Level Shell/Pause Menu/Panel/Restart Confirm Button");

    // The first press reveals the confirm button and blocks the other choice, so two confirmations
    // cannot be open together; the second press undoes both.
    menu.LevelSelectPressed();
    EXPECT_EQ(menu.state(), PauseMenu::State::LevelSelectPressed);
    EXPECT_FALSE(restart.interactable);
    EXPECT_TRUE(leaveConfirm.activeSelf());
    menu.LevelSelectPressed();
    EXPECT_EQ(menu.state(), PauseMenu::State::Open);
    EXPECT_TRUE(restart.interactable);
    EXPECT_FALSE(leaveConfirm.activeSelf());

    menu.RestartPressed();
    EXPECT_FALSE(leave.interactable);
    EXPECT_TRUE(restartConfirm.activeSelf());
    // Resuming with a confirmation still open must reset it, or the next pause would start with a
    // blocked button.
    ui().Unpause();
    EXPECT_EQ(menu.state(), PauseMenu::State::Closed);
    EXPECT_TRUE(leave.interactable);
    EXPECT_FALSE(restartConfirm.activeSelf());
}

// A copy of the game's data with a second level after the first.
std::filesystem::path TwoLevelAssets(const std::filesystem::path& root) {
    // Works on a copy, so the game's own data stays untouched. Call it once per root: the copies
    // throw if their target files already exist.
    const std::filesystem::path assets = root / "assets";
    std::filesystem::copy(HOLDFAST_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // The second scene is identical to the first, so the same object paths can be looked up in
    // both.
    std::filesystem::copy_file(assets / "scenes" / "Level1.json", assets / "scenes" / "Level2.json");
    // The temporary stream replaces the copied list and closes at the end of the statement, so the
    // file is complete before any engine reads it.
    std::ofstream(assets / "data" / "LevelList.json") << R"({"type": "LevelList", "levels": [
        {"id": "level1", "name": "One", "description": "", "sceneName": "Level1"},
        {"id": "level2", "name": "Two", "description": "", "sceneName": "Level2"}]})";
    return assets;
}

// A skipped video leads on to the scene just like a finished one; the outcome matters for rewards,
// not for navigation.
TEST_F(LevelShellTest, NextLevelAndRestartLoadTheirScenesAfterTheVideoOrAtOnceWithoutOne) {
    const std::filesystem::path assets = TwoLevelAssets(m_Root);
    for (const AdsConfig::Mode mode :
         {AdsConfig::Mode::Unavailable, AdsConfig::Mode::Finish, AdsConfig::Mode::Skip}) {
        SCOPED_TRACE(AdsConfig::ModeName(mode));
        Start("Level1", mode, assets);
        level().ChangeLevelState(LevelState::Win);
        EXPECT_TRUE(scene().Find("Level Shell/End Screen/Panel/Next Level")->activeSelf());
        adsManager().ShowNextLevelAd();
        if (mode != AdsConfig::Mode::Unavailable) {
            Frames(10);
            EXPECT_EQ(engine->scenes().activeSceneName(), "Level1") << "the video plays first";
        }
        Frames(60);
        ASSERT_EQ(engine->scenes().activeSceneName(), "Level2");
        EXPECT_EQ(ui().state(), GameUI::State::Normal);
        EXPECT_EQ(engine->time().timeScale, 1.0f);

        // The last level offers no next one, and asking for it changes nothing.
        level().ChangeLevelState(LevelState::Win);
        EXPECT_FALSE(scene().Find("Level Shell/End Screen/Panel/Next Level")->activeSelf());
        endScreen().GoToNextLevel();
        Frames(2);
        EXPECT_EQ(engine->scenes().activeSceneName(), "Level2");

        // A restart keeps the scene name, so a different manager is the sign that the level was
        // really loaded again. The old pointer is compared but never dereferenced.
        const LevelManager* before = LevelManager::instance().Get();
        adsManager().ShowRestartAd();
        Frames(60);
        EXPECT_EQ(engine->scenes().activeSceneName(), "Level2");
        EXPECT_NE(LevelManager::instance().Get(), before);
        EXPECT_FALSE(level().isGameOver());
        EXPECT_EQ(ui().state(), GameUI::State::Normal);
    }
}

TEST_F(LevelShellTest, EveryVideoShownIsReportedWithItsOutcome) {
    RunRecorder::Start();
    Start("Level1", AdsConfig::Mode::Skip);
    adsManager().ShowCurrencyAd();
    FramesWhile(GameUI::State::Paused);
    // Health is still untouched here, so the event carries three stars although the result is a
    // loss.
    level().ChangeLevelState(LevelState::Lose);
    // The level is over by now, so this request is reported as notReady and not as skipped, even
    // though the mode is Skip.
    adsManager().ShowHealthRewardAd();
    nlohmann::json shown = nlohmann::json::array();
    for (const nlohmann::json& event : RunRecorder::events())
        if (event["type"] == "adShown" || event["type"] == "levelCompleted") {
            nlohmann::json fields = event;
            // The time stamp is dropped from a copy of the event, so the comparison covers just
            // the order and the content.
            fields.erase("t");
            shown.push_back(fields);
        }
    RunRecorder::Stop();
    EXPECT_EQ(shown, nlohmann::json::parse(R"([
        {"type": "adShown", "placement": "currency", "result": "skipped"},
        {"type": "levelCompleted", "level": "level1", "stars": 3, "result": "Lose"},
        {"type": "adShown", "placement": "rewardedVideo", "result": "notReady"}])"));
}

TEST_F(LevelShellTest, CoinLabelsShowTheLootOverWhereItDroppedForHalfASecondOfGameTime) {
    Start("Level1");
    const Vector3 drop(10.0f, 0.0f, -20.0f);
    CoinValueText::instance()->ShowText(7, drop);
    std::vector<Poolable*> labels;
    PoolManager::instance()->sceneObject().GetComponentsInChildren(labels);
    Poolable* shown = nullptr;
    for (Poolable* label : labels)
        if (label->sceneObject().name().starts_with("Coin Label"))
            shown = label;
    ASSERT_NE(shown, nullptr);
    // The moving part sits two levels below the pooled label, and the text is its child.
    Transform& mover = *shown->transform().GetChild(0)->GetChild(0);
    EXPECT_EQ(mover.GetChild(0)->sceneObject().GetComponent<Text>()->text, "+7");
    const Vector3 screen = Camera::main()->WorldToScreenPoint(drop);
    const Vector2 at = mover.sceneObject().GetComponent<RectTransform>()->screenPosition();
    // The label appears 10 pixels to the right of the drop's screen position, at the same height.
    EXPECT_NEAR(at.x, screen.x + 10.0f, 0.5f);
    EXPECT_NEAR(at.y, screen.y, 0.5f);
    ui().Pause();
    Frames(60);
    EXPECT_TRUE(shown->sceneObject().activeInHierarchy()) << "paused time keeps the label";
    ui().Unpause();
    // At 60 frames a second this is about 0.53 s, just past the label's half second. The 60 paused
    // frames before it must not have counted.
    Frames(32);
    EXPECT_FALSE(shown->sceneObject().activeInHierarchy());
}

TEST_F(LevelShellTest, TheMainMenuOpensWithAVideoWhoseCardClosesWhenItEnds) {
    Start("MainMenu", AdsConfig::Mode::Finish);
    // Checked before any further frame: the video is already showing once Start returns.
    EXPECT_EQ(ads->showingPlacement(), "video");
    EXPECT_TRUE(Find<Canvas>("Advertisement Card").enabled());
    Frames(40);
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(Find<Canvas>("Advertisement Card").enabled());
}

} // namespace
} // namespace hf
