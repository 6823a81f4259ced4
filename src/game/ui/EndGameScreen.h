#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GoldScorePanel.h"
#include "game/ui/ScorePanel.h"

#include <string>

namespace hf {

class LevelManager;
struct LevelItem;

// The end-of-level screen. On the level's first win or loss it works out the stars from
// the home bases' health, records them, turns the level's money into gold, shows the
// result and freezes the level; it offers the next level, a restart and the main menu.
class EndGameScreen : public Component {
public:
    Ref<AudioClip> victorySound;
    Ref<AudioClip> defeatSound;
    Ref<AudioSource> audioSource;
    Ref<Canvas> endGameCanvas;
    Ref<Text> endGameMessageText;
    Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Ref<GoldScorePanel> goldScorePanel;
    Ref<Image> background;
    Color winBackgroundColor = Color::White();
    Color loseBackgroundColor = Color::White();
    // Holds the next-level button; shown only after a win with a level after this one.
    Ref<Canvas> nextLevelButton;

    void Reflect(FieldVisitor& v) override;

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();
    void Victory();
    void Defeat();
    int CalculateFinalScore() const;
    // Stars for the share of health left: 3 at full health (or above), 2 from half, 1 below
    // half, 0 for none or no bases at all.
    static int CalculateScore(float remainingHealth, float maxHealth);
    // The format with every {0} replaced by the name in upper case (ASCII letters only).
    static std::string FormatMessage(const std::string& format, const std::string& name);

    bool isOpen() const { return m_Opened; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OpenEndGameScreen(const std::string& endResultText, bool won);
    void SafelyUnsubscribe();
    void ShowNextLevelButton(bool shown);
    void Play(AudioClip* clip);
    // The level after the current scene's, or null.
    static const LevelItem* NextLevel();

    Ref<LevelManager> m_LevelManager;
    bool m_Subscribed = false;
    bool m_Opened = false; // once per level: a second outcome must not pay again
};

} // namespace hf
