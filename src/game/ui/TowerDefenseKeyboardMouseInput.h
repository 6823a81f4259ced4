#pragma once

#include "framework/input/KeyboardMouseInput.h"
#include "game/ui/GameUI.h"

namespace hf {

// The level's keyboard-and-mouse bindings on top of the camera control: Escape cancels a
// placement, else deselects, else pauses.
class TowerDefenseKeyboardMouseInput : public KeyboardMouseInput {
protected:
    void OnEnable() override;
    void Update() override;

private:
    void HandleEscape();

    Ref<GameUI> m_GameUI;
};

} // namespace hf
