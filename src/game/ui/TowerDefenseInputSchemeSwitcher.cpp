/*
 * Turns the current input scheme off when the game UI enters the paused state and on at a change
 * to another state. The pause is read from the UI on each query, not stored here.
 */
#include "game/ui/TowerDefenseInputSchemeSwitcher.h"

namespace hf {

bool TowerDefenseInputSchemeSwitcher::isPaused() const {
    const GameUI* ui = GameUI::instance().Get();
    return ui && ui->state() == GameUI::State::Paused;
}

void TowerDefenseInputSchemeSwitcher::Start() {
    m_GameUI = GameUI::instance();
    if (m_GameUI)
        m_GameUI->stateChanged.Subscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
}

void TowerDefenseInputSchemeSwitcher::OnDestroy() {
    if (m_GameUI)
        m_GameUI->stateChanged.Unsubscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
}

void TowerDefenseInputSchemeSwitcher::OnStateChanged(GameUI::State, GameUI::State newState) {
    InputScheme* current = m_CurrentScheme.Get();
    if (!current)
        return;
    // Activate also runs on changes that have nothing to do with a pause, such as Normal to
    // Building.
    if (newState == GameUI::State::Paused)
        current->Deactivate(nullptr);
    else
        current->Activate(nullptr);
}

} // namespace hf
