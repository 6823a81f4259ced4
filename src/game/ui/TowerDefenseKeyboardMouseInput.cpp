#include "game/ui/TowerDefenseKeyboardMouseInput.h"

namespace hf {

void TowerDefenseKeyboardMouseInput::OnEnable() {
    KeyboardMouseInput::OnEnable();
    m_GameUI.Reset(GetComponent<GameUI>());
}

void TowerDefenseKeyboardMouseInput::Update() {
    KeyboardMouseInput::Update();
    if (m_GameUI && BackWentDown())
        HandleEscape();
}

void TowerDefenseKeyboardMouseInput::HandleEscape() {
    if (m_GameUI->state() == GameUI::State::Normal)
        m_GameUI->Pause();
}

} // namespace hf
