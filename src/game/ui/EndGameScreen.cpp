/*
 * Listens for the level's win or loss and opens the result screen on whichever comes first.
 * Victory and Defeat share OpenEndGameScreen, which sets the guard flag, scores the home bases,
 * reports the result and ends the game in GameUI; sound, colour and the next-level button follow.
 * The buttons' methods drop the level subscriptions before they load a scene.
 */
#include "game/ui/EndGameScreen.h"

#include "engine/core/RunRecorder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameManager.h"
#include "game/ui/GameUI.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hf {
namespace {

// Equal within a few units of float precision, relative to the larger magnitude.
bool Approximately(float a, float b) {
    // Compared with 1, a ratio of 0.9999995 passes: it is off by 0.0000005 and the tolerance is
    // 0.000001. For small magnitudes the fixed second term takes over, so the tolerance never
    // shrinks to zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

} // namespace

void EndGameScreen::Reflect(FieldVisitor& v) {
    v.Field("victorySound", victorySound);
    v.Field("defeatSound", defeatSound);
    v.Field("audioSource", audioSource);
    v.Field("endGameCanvas", endGameCanvas);
    v.Field("endGameMessageText", endGameMessageText);
    v.Field("scorePanel", scorePanel);
    v.Field("menuSceneName", menuSceneName);
    v.Field("levelCompleteText", levelCompleteText);
    v.Field("levelFailedText", levelFailedText);
    v.Field("goldScorePanel", goldScorePanel);
    v.Field("background", background);
    v.Field("winBackgroundColor", winBackgroundColor);
    v.Field("loseBackgroundColor", loseBackgroundColor);
    v.Field("nextLevelButton", nextLevelButton);
}

void EndGameScreen::Start() {
    if (LevelManager::instanceExists())
        m_LevelManager = LevelManager::instance();
    // The canvas is only disabled, not its object, and stays so until an outcome opens the screen.
    if (endGameCanvas)
        endGameCanvas->SetEnabled(false);
    ShowNextLevelButton(false);
    if (LevelManager* level = m_LevelManager.Get()) {
        level->levelCompleted.Subscribe(this, &EndGameScreen::Victory);
        level->levelFailed.Subscribe(this, &EndGameScreen::Defeat);
        m_Subscribed = true;
    }
}

void EndGameScreen::OnDestroy() {
    SafelyUnsubscribe();
    // GameUI may be destroyed before this screen when the scene is torn down.
    if (GameUI::instanceExists())
        GameUI::instance()->Unpause();
}

void EndGameScreen::SafelyUnsubscribe() {
    // Runs both before a scene load and again on destruction; the flag makes the second call do
    // nothing.
    if (!m_Subscribed)
        return;
    m_Subscribed = false;
    if (LevelManager* level = m_LevelManager.Get()) {
        level->levelCompleted.Unsubscribe(this, &EndGameScreen::Victory);
        level->levelFailed.Unsubscribe(this, &EndGameScreen::Defeat);
    }
}

void EndGameScreen::GoToMainMenu() {
    SafelyUnsubscribe();
    Engine::Get().scenes().LoadScene(menuSceneName);
}

void EndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    SceneManager& scenes = Engine::Get().scenes();
    scenes.LoadScene(scenes.activeSceneName());
}

const LevelItem* EndGameScreen::NextLevel() {
    if (!GameManager::instanceExists())
        return nullptr;
    const GameManager& game = *GameManager::instance();
    if (!game.levelList)
        return nullptr;
    const int index = game.levelList->IndexOf(game.GetLevelForCurrentScene());
    // The negative test must come before the cast: -1 as size_t plus 1 wraps to 0, which would
    // pass the count test and give the first level. With five levels, index 3 gives the level at
    // 4, and index 4 gives null.
    if (index < 0 || static_cast<size_t>(index) + 1 >= game.levelList->Count())
        return nullptr;
    return &(*game.levelList)[static_cast<size_t>(index) + 1];
}

void EndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    if (const LevelItem* next = NextLevel())
        Engine::Get().scenes().LoadScene(next->sceneName);
}

void EndGameScreen::Victory() {
    if (m_Opened)
        return;
    // Opening sets m_Opened, so a later win or loss returns at the guard above.
    OpenEndGameScreen(levelCompleteText, true);
    Play(victorySound.Get());
    if (background)
        background->color = winBackgroundColor;
    // Without a game manager there is no level list, and the button stays hidden as Start left it.
    if (nextLevelButton && GameManager::instanceExists())
        ShowNextLevelButton(NextLevel() != nullptr);
}

void EndGameScreen::Defeat() {
    if (m_Opened)
        return;
    OpenEndGameScreen(levelFailedText, false);
    ShowNextLevelButton(false);
    Play(defeatSound.Get());
    if (background)
        background->color = loseBackgroundColor;
}

void EndGameScreen::OpenEndGameScreen(const std::string& endResultText, bool won) {
    m_Opened = true;
    GameManager* game = GameManager::instanceExists() ? GameManager::instance().Get() : nullptr;
    // Null when there is no game manager, so a non-null level below also means that game is valid.
    const LevelItem* level = game ? game->GetLevelForCurrentScene() : nullptr;
    if (endGameCanvas)
        endGameCanvas->SetEnabled(true);
    const int stars = CalculateFinalScore();
    if (scorePanel)
        scorePanel->SetStars(stars);
    // A scene without a level entry is named by its scene name, here and in the run record.
    const std::string& name = level ? level->name : Engine::Get().scenes().activeSceneName();
    if (endGameMessageText)
        endGameMessageText->text = FormatMessage(endResultText, name);
    // Reached on a loss as well as a win, with the stars worked out above.
    if (level)
        game->CompleteLevel(level->id, stars);
    if (goldScorePanel)
        goldScorePanel->ShowLevelGoldScore();
    if (RunRecorder::isRecording()) {
        RunRecorder::Record(
            "levelCompleted",
            {{"level", level ? level->id : name}, {"stars", stars}, {"result", won ? "Win" : "Lose"}});
        RunRecorder::SetFinal("stars", stars);
    }
    // Comes last, once the score has been shown and passed on.
    if (GameUI::instanceExists())
        GameUI::instance()->GameOver();
}

int EndGameScreen::CalculateFinalScore() const {
    float remaining = 0.0f;
    float total = 0.0f;
    if (const LevelManager* level = m_LevelManager.Get())
        for (const Ref<PlayerHomeBase>& base : level->playerHomeBases()) {
            // A base whose object is gone counts towards neither sum.
            if (const PlayerHomeBase* b = base.Get()) {
                // Health is summed over the bases, not averaged per base: one at 10 of 10 and one
                // at 0 of 10 give 10 of 20, which is two stars.
                remaining += b->configuration.currentHealth();
                total += b->configuration.startingHealth;
            }
        }
    return CalculateScore(remaining, total);
}

int EndGameScreen::CalculateScore(float remainingHealth, float maxHealth) {
    const float ratio = remainingHealth / maxHealth;
    // No bases give 0 / 0, which is NaN.
    if (std::isnan(ratio))
        return 0;
    // The tolerance keeps a rounding error in the sums from costing the third star.
    if (Approximately(ratio, 1.0f) || ratio > 1.0f)
        return 3;
    if (ratio >= 0.5f)
        return 2;
    if (ratio > 0.0f)
        return 1;
    return 0;
}

std::string EndGameScreen::FormatMessage(const std::string& format, const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    std::string message;
    for (size_t i = 0; i < format.size();) {
        // compare shortens its range at the end of the string, so the last characters are read
        // without overrun. Inserted names are not scanned again, so a name that itself contains
        // {0} cannot loop. "{0} FAILED!" with "Level 2" gives "LEVEL 2 FAILED!".
        if (format.compare(i, 3, "{0}") == 0) {
            message += upper;
            i += 3;
        } else {
            message += format[i++];
        }
    }
    return message;
}

void EndGameScreen::ShowNextLevelButton(bool shown) {
    if (Canvas* canvas = nextLevelButton.Get()) {
        // Canvas and object are switched together, so neither can hold the button back when it is
        // to be shown.
        canvas->SetEnabled(shown);
        canvas->sceneObject().SetActive(shown);
    }
}

void EndGameScreen::Play(AudioClip* clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(*clip);
}

} // namespace hf
