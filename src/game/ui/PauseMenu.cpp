/*
 * Opens and closes the pause canvas in answer to GameUI's state changes and runs the two-step
 * choice between leaving and restarting. Pause and Unpause only ask GameUI for a new state; the
 * menu itself reacts when stateChanged is raised. GameUI therefore decides whether the game is
 * paused, while m_State tracks only the step reached inside the menu.
 */
#include "game/ui/PauseMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/persistence/GameManager.h"

namespace hf {

void PauseMenu::Reflect(FieldVisitor& v) {
    v.Field("pauseMenuCanvas", pauseMenuCanvas);
    v.Field("titleText", titleText);
    v.Field("descriptionText", descriptionText);
    v.Field("levelSelectConfirmButton", levelSelectConfirmButton);
    v.Field("restartConfirmButton", restartConfirmButton);
    v.Field("levelSelectButton", levelSelectButton);
    v.Field("restartButton", restartButton);
    v.Field("topPanel", topPanel);
    v.Field("topPanelDisabledColor", topPanelDisabledColor);
}

void PauseMenu::Awake() {
    SetPauseMenuCanvas(false);
    m_State = State::Closed;
}

void PauseMenu::Start() {
    if (!GameUI::instanceExists())
        return;
    m_GameUI = GameUI::instance();
    m_GameUI->stateChanged.Subscribe(this, &PauseMenu::OnGameUIStateChanged);
}

void PauseMenu::OnDestroy() {
    // Null when Start found no GameUI, in which case nothing was subscribed.
    if (GameUI* ui = m_GameUI.Get())
        ui->stateChanged.Unsubscribe(this, &PauseMenu::OnGameUIStateChanged);
    m_GameUI.Reset();
}

void PauseMenu::Update() {
    // The key press that paused the game can still read as down in this Update and would resume it
    // at once, so the first Update after a state change ignores the key and clears the flag.
    if (m_MenuChangedThisFrame) {
        m_MenuChangedThisFrame = false;
        return;
    }
    const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back);
    // The state is checked because Unpause asks for Normal whatever the current state, which would
    // otherwise let the key end a placement or a finished game.
    if (back && GameUI::instanceExists() && GameUI::instance()->state() == GameUI::State::Paused)
        Unpause();
}

void PauseMenu::OnGameUIStateChanged(GameUI::State, GameUI::State newState) {
    m_MenuChangedThisFrame = true;
    if (newState == GameUI::State::Paused)
        OpenPauseMenu();
    else
        ClosePauseMenu();
}

void PauseMenu::OpenPauseMenu() {
    SetPauseMenuCanvas(true);
    const LevelItem* level =
        GameManager::instanceExists() ? GameManager::instance()->GetLevelForCurrentScene() : nullptr;
    if (!level)
        return;
    if (titleText)
        titleText->text = level->name;
    if (descriptionText)
        descriptionText->text = level->description;
    m_State = State::Open;
}

void PauseMenu::ClosePauseMenu() {
    SetPauseMenuCanvas(false);
    // Undoes what either choice may have changed, so closing with a confirmation pending leaves
    // nothing behind for the next opening.
    SetShown(levelSelectConfirmButton.Get(), false);
    SetShown(restartConfirmButton.Get(), false);
    SetInteractable(levelSelectButton.Get(), true);
    SetInteractable(restartButton.Get(), true);
    TintTopPanel(Color::White());
    m_State = State::Closed;
}

void PauseMenu::LevelSelectPressed() {
    // The same button toggles: from Open the first press shows its confirm button and locks
    // restart, and a second press hides the one, unlocks the other and returns to Open.
    if (m_State == State::Open)
        Choose(State::LevelSelectPressed, restartButton.Get(), levelSelectConfirmButton.Get());
    else
        Withdraw(restartButton.Get(), levelSelectConfirmButton.Get());
}

void PauseMenu::RestartPressed() {
    if (m_State == State::Open)
        Choose(State::RestartPressed, levelSelectButton.Get(), restartConfirmButton.Get());
    else
        Withdraw(levelSelectButton.Get(), restartConfirmButton.Get());
}

void PauseMenu::Choose(State choice, Button* locked, Button* confirm) {
    // Locking the other choice keeps its button from being pressed while this one waits, so
    // Withdraw has only this pair to restore.
    SetInteractable(locked, false);
    TintTopPanel(topPanelDisabledColor);
    SetShown(confirm, true);
    m_State = choice;
}

void PauseMenu::Withdraw(Button* unlocked, Button* confirm) {
    SetInteractable(unlocked, true);
    TintTopPanel(Color::White());
    SetShown(confirm, false);
    m_State = State::Open;
}

void PauseMenu::Pause() {
    if (GameUI::instanceExists())
        GameUI::instance()->Pause();
}

void PauseMenu::Unpause() {
    if (GameUI::instanceExists())
        GameUI::instance()->Unpause();
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
    if (pauseMenuCanvas)
        pauseMenuCanvas->SetEnabled(enable);
}

void PauseMenu::TintTopPanel(const Color& color) {
    if (topPanel)
        topPanel->SetTint(color);
}

void PauseMenu::SetShown(Button* button, bool shown) {
    // A confirm button is hidden through its whole scene object, while a locked choice stays
    // visible and only stops responding.
    if (button)
        button->sceneObject().SetActive(shown);
}

void PauseMenu::SetInteractable(Button* button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

} // namespace hf
