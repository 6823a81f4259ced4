#pragma once

#include "framework/input/TouchInput.h"
#include "game/ui/GameUI.h"

namespace hf {

// The level's touch bindings on top of the camera control: the device's back key
// cancels a placement, else deselects, else pauses.
class TowerDefenseTouchInput : public TouchInput {
protected:
    void OnEnable() override;
    void Update() override;

private:
    void HandleBack();

    Ref<GameUI> m_GameUI;
};

} // namespace hf
