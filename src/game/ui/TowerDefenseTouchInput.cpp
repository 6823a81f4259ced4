/*
 * Drives tower placement by finger on top of the base class's touch handling. OnPress tests
 * whether the finger is on the ghost and remembers it, OnStartDrag switches the UI to drag mode,
 * OnDrag moves the ghost while Update pans the camera, and OnRelease returns to build mode and
 * forgets the finger. m_IsGhostSelected and m_DragPointer carry the gesture between these calls. A
 * tap takes another route: it moves the ghost and shows one of two button canvases, whose handlers
 * buy the tower or cancel.
 */
#include "game/ui/TowerDefenseTouchInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"

namespace hf {
namespace {

bool Shown(const Ref<MovingCanvas>& canvas) {
    return canvas && canvas->canvasEnabled();
}

void SetShown(const Ref<MovingCanvas>& canvas, bool shown) {
    if (canvas)
        canvas->SetCanvasEnabled(shown);
}

void MoveTo(const Ref<MovingCanvas>& canvas, const Vector3& screenPosition) {
    if (canvas)
        canvas->TryMove(screenPosition);
}

} // namespace

void TowerDefenseTouchInput::Reflect(FieldVisitor& v) {
    TouchInput::Reflect(v);
    v.Field("panAreaScreenPercentage", panAreaScreenPercentage, k_FractionRange);
    v.Field("confirmationButtons", confirmationButtons);
    v.Field("invalidButtons", invalidButtons);
}

void TowerDefenseTouchInput::Awake() {
    HideButtons();
}

void TowerDefenseTouchInput::OnEnable() {
    TouchInput::OnEnable();
    m_GameUI.Reset(GetComponent<GameUI>());
    if (GameUI* ui = m_GameUI.Get()) {
        ui->stateChanged.Subscribe(this, &TowerDefenseTouchInput::OnStateChanged);
        ui->ghostBecameValid.Subscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
    }
    if (InputController* input = controller()) {
        input->tapped.Subscribe(this, &TowerDefenseTouchInput::OnTap);
        input->startedDrag.Subscribe(this, &TowerDefenseTouchInput::OnStartDrag);
    }
    HideButtons();
}

void TowerDefenseTouchInput::OnDisable() {
    HideButtons();
    if (InputController* input = controller()) {
        input->tapped.Unsubscribe(this, &TowerDefenseTouchInput::OnTap);
        input->startedDrag.Unsubscribe(this, &TowerDefenseTouchInput::OnStartDrag);
    }
    if (GameUI* ui = m_GameUI.Get()) {
        ui->stateChanged.Unsubscribe(this, &TowerDefenseTouchInput::OnStateChanged);
        ui->ghostBecameValid.Unsubscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
    }
    // A finger record is only good while this scheme listens to the controller.
    m_DragPointer = nullptr;
    m_IsGhostSelected = false;
    TouchInput::OnDisable();
}

void TowerDefenseTouchInput::Update() {
    TouchInput::Update();
    // Done each frame rather than in OnDrag, so a finger resting near the edge keeps the camera
    // moving.
    if (m_DragPointer)
        EdgePan();
    if (m_GameUI && BackWentDown())
        HandleBack();
}

void TowerDefenseTouchInput::HandleBack() {
    GameUI& ui = *m_GameUI;
    // Only the Building state is cancelled here; in BuildingWithDrag neither branch applies and
    // the back key does nothing.
    if (ui.state() == GameUI::State::Building)
        ui.CancelGhostPlacement();
    else if (ui.state() == GameUI::State::Normal) {
        if (ui.isTowerSelected())
            ui.DeselectTower();
        else
            ui.Pause();
    }
}

void TowerDefenseTouchInput::EdgePan() {
    // With the default 0.2 and a screen 1000 pixels wide, the pan depth is 200 pixels.
    PanWithScreenCoordinates(m_DragPointer->currentPosition,
                             panAreaScreenPercentage * static_cast<float>(Screen::width()), panSpeed);
}

bool TowerDefenseTouchInput::IsDragPointer(const TouchInfo& touch) const {
    // Fingers are matched by touchId, not by the address of their record.
    return m_DragPointer && m_DragPointer->touchId == touch.touchId;
}

void TowerDefenseTouchInput::OnPress(PointerActionInfo& pointer) {
    TouchInput::OnPress(pointer);
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    // A second finger pressed during a drag finds the state BuildingWithDrag and returns here, so
    // its press leaves the ghost selection as it is.
    if (!touch || !m_GameUI || m_GameUI->state() != GameUI::State::Building)
        return;
    m_IsGhostSelected = m_GameUI->IsPointerOverGhost(pointer);
    if (m_IsGhostSelected)
        m_DragPointer = touch;
}

void TowerDefenseTouchInput::OnStartDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    // The placement may have ended since the press (the back key).
    if (!touch || !m_IsGhostSelected || !m_GameUI || !m_GameUI->isBuilding())
        return;
    m_GameUI->ChangeToDragMode();
    // OnStateChanged can select the ghost without naming a finger, so the finger that starts the
    // drag is recorded here as well as in OnPress.
    m_DragPointer = touch;
}

void TowerDefenseTouchInput::OnDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    if (!touch || !m_GameUI)
        return;
    GameUI& ui = *m_GameUI;
    if (m_IsGhostSelected && ui.currentGhost())
        ui.TryMoveGhost(pointer, false);
    // Returning here keeps the base class's drag handling out while the ghost is being carried.
    if (ui.state() == GameUI::State::BuildingWithDrag) {
        DragGhost(*touch);
        return;
    }
    if (!cameraRig)
        return;
    TouchInput::OnDrag(pointer);
    // The buttons stay beside the ghost while the camera moves under them.
    if (ui.isBuilding() && ui.currentGhost()) {
        // Taken after the base class has handled the drag, because a camera move changes where the
        // ghost appears on screen.
        const Vector3 ghost = GhostScreenPosition();
        if (Shown(confirmationButtons))
            MoveTo(confirmationButtons, ghost);
        if (Shown(invalidButtons))
            MoveTo(invalidButtons, ghost);
    }
}

void TowerDefenseTouchInput::DragGhost(TouchInfo& touchInfo) {
    if (!IsDragPointer(touchInfo))
        return;
    m_GameUI->TryMoveGhost(touchInfo, false);
    // Both canvases stay away while the ghost is carried; OnRelease brings one of them back.
    SetShown(confirmationButtons, false);
    SetShown(invalidButtons, false);
}

void TowerDefenseTouchInput::OnRelease(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    if (!touch || !m_GameUI)
        return;
    GameUI& ui = *m_GameUI;
    if (ui.isBuilding()) {
        // Position and money both count: a free spot the player cannot pay for shows the invalid
        // buttons.
        ShowButtons(ui.IsGhostAtValidPosition() && ui.IsValidPurchase());
        if (ui.currentGhost())
            MoveTo(confirmationButtons, GhostScreenPosition());
        // Back to Building, the only state in which OnPress can pick the ghost up again.
        if (m_IsGhostSelected)
            ui.ReturnToBuildMode();
    }
    // The base class gets the release only when the ghost was not selected, so the flag must not
    // be cleared before this test.
    if (!m_IsGhostSelected && cameraRig)
        TouchInput::OnRelease(pointer);
    m_IsGhostSelected = false;
    if (IsDragPointer(*touch))
        m_DragPointer = nullptr;
}

void TowerDefenseTouchInput::OnTap(PointerActionInfo& pointer) {
    if (!dynamic_cast<TouchInfo*>(&pointer) || pointer.startedOverUI || !m_GameUI)
        return;
    GameUI& ui = *m_GameUI;
    if (ui.state() == GameUI::State::Normal) {
        ui.TrySelectTower(pointer);
    } else if (ui.state() == GameUI::State::Building) {
        // The ghost moves first, since the checks that follow judge the place it now stands on.
        ui.TryMoveGhost(pointer, false);
        const bool placeable = ui.IsGhostAtValidPosition() && ui.IsValidPurchase();
        ShowButtons(placeable);
        MoveTo(placeable ? confirmationButtons : invalidButtons, Vector3(pointer.currentPosition, 0.0f));
    }
}

void TowerDefenseTouchInput::OnStateChanged(GameUI::State previousState, GameUI::State currentState) {
    // The platform's count, which still holds a finger lifted this frame: a tap on the
    // sidebar ends before the UI hears of it.
    if (Input::touchCount() == 0)
        return;
    // Dropping the ghost also leads to Building, and there it must stay where it was dropped. Only
    // a change from another state counts as a new placement and puts the ghost in the centre.
    if (previousState != GameUI::State::BuildingWithDrag && currentState == GameUI::State::Building) {
        m_GameUI->MoveGhostToCenter();
        HideButtons();
    } else if (currentState == GameUI::State::BuildingWithDrag) {
        m_IsGhostSelected = true;
    }
}

void TowerDefenseTouchInput::OnGhostBecameValid() {
    // Replaces the invalid buttons only if they are up. In the middle of a drag both canvases are
    // hidden, and a ghost that becomes valid then brings up nothing.
    if (!Shown(invalidButtons) || Shown(confirmationButtons))
        return;
    ShowButtons(true);
    MoveTo(confirmationButtons, GhostScreenPosition());
}

void TowerDefenseTouchInput::OnTowerPlacementConfirmation() {
    SetShown(confirmationButtons, false);
    // The buttons show a result from an earlier moment, so the position is checked again before
    // buying.
    if (m_GameUI && m_GameUI->isBuilding() && m_GameUI->IsGhostAtValidPosition())
        m_GameUI->BuyTower();
}

void TowerDefenseTouchInput::Cancel() {
    if (GameUI::instanceExists() && GameUI::instance()->isBuilding())
        GameUI::instance()->CancelGhostPlacement();
    HideButtons();
}

void TowerDefenseTouchInput::ShowButtons(bool placeable) {
    SetShown(confirmationButtons, placeable);
    SetShown(invalidButtons, !placeable);
}

void TowerDefenseTouchInput::HideButtons() {
    SetShown(confirmationButtons, false);
    SetShown(invalidButtons, false);
}

// Reads m_GameUI without a check: the callers either test it first or run from one of its events.
// The depth is set to zero, so the canvases get the same flat kind of position that OnTap gives
// them.
Vector3 TowerDefenseTouchInput::GhostScreenPosition() const {
    const Camera* camera = cameraRig ? cameraRig->cachedCamera() : Camera::main();
    if (!camera)
        return Vector3(0.0f);
    const Vector3 p = camera->WorldToScreenPoint(m_GameUI->GetGhostPosition());
    return Vector3(p.x, p.y, 0.0f);
}

} // namespace hf
