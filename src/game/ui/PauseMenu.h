#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"

namespace hf {

// The pause screen, open while the in-level UI is paused: the level's name and
// description, and two choices (leave for the menu, restart) that each wait for a second
// press on their confirm button. Escape resumes, but not in the frame the UI's state changed.
class PauseMenu : public Component {
public:
    enum class State { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    Ref<Canvas> pauseMenuCanvas;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Button> levelSelectConfirmButton;
    Ref<Button> restartConfirmButton;
    Ref<Button> levelSelectButton;
    Ref<Button> restartButton;
    Ref<Image> topPanel;
    Color topPanelDisabledColor = Color::White();

    void Reflect(FieldVisitor& v) override;

    State state() const { return m_State; }

    void OpenPauseMenu();
    void ClosePauseMenu();
    void LevelSelectPressed();
    void RestartPressed();
    void Pause();
    void Unpause();
    void SetPauseMenuCanvas(bool enable);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameUIStateChanged(GameUI::State oldState, GameUI::State newState);
    // Leaves `pressed` waiting for its confirm button, with the other choice locked.
    void Choose(State choice, Button* locked, Button* confirm);
    // Withdraws a waiting choice.
    void Withdraw(Button* unlocked, Button* confirm);
    void TintTopPanel(const Color& color);
    static void SetShown(Button* button, bool shown);
    static void SetInteractable(Button* button, bool interactable);

    State m_State = State::Closed;
    bool m_MenuChangedThisFrame = false;
    Ref<GameUI> m_GameUI; // set while subscribed
};

} // namespace hf
