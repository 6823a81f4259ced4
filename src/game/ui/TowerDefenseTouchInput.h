#pragma once

#include "framework/MovingCanvas.h"
#include "framework/input/TouchInput.h"
#include "game/ui/GameUI.h"

namespace hf {

// The level's touch bindings on top of the camera control. A tap selects a tower, or,
// while placing, moves the ghost there and shows the confirm buttons (placeable and
// affordable) or the invalid buttons beside it. Pressing on the ghost and dragging
// carries it along, the camera panning at the screen edges. The device's back key
// cancels a tapped placement, else deselects, else pauses.
class TowerDefenseTouchInput : public TouchInput {
public:
    float panAreaScreenPercentage = 0.2f; // edge-pan depth while dragging the ghost, of the screen width
    Ref<MovingCanvas> confirmationButtons;
    Ref<MovingCanvas> invalidButtons;

    void Reflect(FieldVisitor& v) override;

    // Bound to the confirm and cancel buttons.
    void OnTowerPlacementConfirmation();
    void Cancel();

    void OnTap(PointerActionInfo& pointer);
    void OnStartDrag(PointerActionInfo& pointer);
    void OnPress(PointerActionInfo& pointer) override;
    void OnRelease(PointerActionInfo& pointer) override;
    void OnDrag(PointerActionInfo& pointer) override;
    void DragGhost(TouchInfo& touchInfo);
    void EdgePan();
    void OnStateChanged(GameUI::State previousState, GameUI::State currentState);
    void OnGhostBecameValid();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleBack();
    // Shows one of the two canvases and hides the other.
    void ShowButtons(bool placeable);
    void HideButtons();
    Vector3 GhostScreenPosition() const;
    bool IsDragPointer(const TouchInfo& touch) const;

    Ref<GameUI> m_GameUI;
    bool m_IsGhostSelected = false;
    // The finger carrying the ghost; the record lives with the input controller.
    TouchInfo* m_DragPointer = nullptr;
};

} // namespace hf
