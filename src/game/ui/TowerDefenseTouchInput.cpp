#include "game/ui/TowerDefenseTouchInput.h"

namespace hf {

void TowerDefenseTouchInput::OnEnable() {
    TouchInput::OnEnable();
    m_GameUI.Reset(GetComponent<GameUI>());
}

void TowerDefenseTouchInput::Update() {
    TouchInput::Update();
    if (m_GameUI && BackWentDown())
        HandleBack();
}

void TowerDefenseTouchInput::HandleBack() {
    if (m_GameUI->state() == GameUI::State::Normal)
        m_GameUI->Pause();
}

} // namespace hf
