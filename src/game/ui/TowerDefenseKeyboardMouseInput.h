#pragma once

#include "framework/input/KeyboardMouseInput.h"
#include "game/ui/GameUI.h"

namespace hf {

// The level's keyboard-and-mouse bindings on top of the camera control. The ghost
// follows the cursor; a left click buys and places it, or selects the tower under the
// cursor; another button cancels a placement. Digit keys 1 to 9 and 0 start placing the
// library's towers. Escape cancels a placement, else deselects, else pauses. U upgrades
// and Backspace sells the selected tower.
class TowerDefenseKeyboardMouseInput : public KeyboardMouseInput {
public:
    void OnTap(PointerActionInfo& pointer);
    void OnMouseMoved(PointerInfo& pointer);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleEscape();
    void HandleDigitKeys();
    void HandleSelectionKeys();
    // Starts placing the template with the ghost under the cursor at once.
    void StartPlacing(Tower& tower);

    Ref<GameUI> m_GameUI;
};

} // namespace hf
