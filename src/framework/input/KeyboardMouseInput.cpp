/*
 * Pans and zooms the camera rig from two sources: Update polls the cursor position and the keys
 * each frame, while wheel, drag and press events come from the input controller between OnEnable
 * and OnDisable. The event handlers test cameraRig before they call the matching Do methods, which
 * use it unchecked. Keyboard, right-drag and middle-click moves also stop the rig's tracking.
 */
#include "framework/input/KeyboardMouseInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"

namespace hf {

void KeyboardMouseInput::Reflect(FieldVisitor& v) {
    CameraInputScheme::Reflect(v);
    v.Field("screenPanThreshold", screenPanThreshold);
    v.Field("mouseEdgePanSpeed", mouseEdgePanSpeed);
    v.Field("mouseRmbPanSpeed", mouseRmbPanSpeed);
}

bool KeyboardMouseInput::shouldActivate() const {
    const InputController* input = InputController::instance().Get();
    // A finger on the screen rules this scheme out, so a key or mouse movement during a touch
    // can't take control.
    if (input ? input->activeTouchCount() > 0 : Input::touchCount() > 0)
        return false;
    return Input::anyKey() ||
           (input && (input->mouseButtonPressedThisFrame() || input->mouseMovedOnThisFrame()));
}

void KeyboardMouseInput::OnEnable() {
    CameraInputScheme::OnEnable();
    if (InputController* input = ConnectController()) {
        input->spunWheel.Subscribe(this, &KeyboardMouseInput::OnWheel);
        input->dragged.Subscribe(this, &KeyboardMouseInput::OnDrag);
        input->pressed.Subscribe(this, &KeyboardMouseInput::OnPress);
    }
}

void KeyboardMouseInput::OnDisable() {
    if (InputController* input = DisconnectController()) {
        input->spunWheel.Unsubscribe(this, &KeyboardMouseInput::OnWheel);
        input->dragged.Unsubscribe(this, &KeyboardMouseInput::OnDrag);
        input->pressed.Unsubscribe(this, &KeyboardMouseInput::OnPress);
    }
}

void KeyboardMouseInput::Update() {
    if (!cameraRig)
        return;
    DoScreenEdgePan();
    DoKeyboardPan();
    DecayZoom();
}

void KeyboardMouseInput::DoScreenEdgePan() {
    // A cursor that has left the window rests at its border; that is no request to pan.
    if (!Input::mousePresent())
        return;
    const Vector2 p = Input::mousePosition();
    if (p.x >= 0.0f && p.x < static_cast<float>(Screen::width()) && p.y >= 0.0f &&
        p.y < static_cast<float>(Screen::height()))
        PanWithScreenCoordinates(p, screenPanThreshold, mouseEdgePanSpeed);
}

void KeyboardMouseInput::DoKeyboardPan() {
    if (!cameraRig)
        return;
    const float z = GetPanSpeedForZoomLevel();
    // At 0.02 s, a speed of 30 and a zoom factor of 1, the step is 0.6 units.
    const float step = Time::Get().deltaTime * mouseEdgePanSpeed * z;
    const struct {
        KeyCode arrow, letter;
        Vector3 direction;
    } pairs[] = {{KeyCode::LeftArrow, KeyCode::A, -Axis::Right},
                 {KeyCode::RightArrow, KeyCode::D, Axis::Right},
                 {KeyCode::DownArrow, KeyCode::S, -Axis::Forward},
                 {KeyCode::UpArrow, KeyCode::W, Axis::Forward}};
    for (const auto& pair : pairs) {
        // An arrow and its letter count once when held together, but the pairs are tested
        // independently: Up with Right issues two pans in the same frame.
        if (Input::GetKey(pair.arrow) || Input::GetKey(pair.letter)) {
            cameraRig->PanCamera(pair.direction * step);
            cameraRig->StopTracking();
        }
    }
}

void KeyboardMouseInput::DecayZoom() {
    if (cameraRig)
        cameraRig->ZoomDecay();
}

void KeyboardMouseInput::OnDrag(PointerActionInfo& pointer) {
    if (cameraRig)
        DoRightMouseDragPan(pointer);
}

void KeyboardMouseInput::OnWheel(WheelInfo wheel) {
    if (cameraRig)
        DoWheelZoom(wheel);
}

void KeyboardMouseInput::OnPress(PointerActionInfo& pointer) {
    if (cameraRig)
        DoMiddleMousePan(pointer);
}

void KeyboardMouseInput::DoRightMouseDragPan(PointerActionInfo& pointer) {
    const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    // Press and drag events carry touches as well, and the cast filters those out. The threshold
    // must be above zero because it is a divisor below.
    if (!button || button->mouseButtonId != 1 || !(screenPanThreshold > 0.0f))
        return;
    // The offset from the press point sets the speed, not this frame's movement, which gives the
    // joystick feel. At 80 pixels to the right, with a threshold of 40 and a speed of 15, the rate
    // is 80 / 40 * 15 = 30 units per second, times the zoom factor.
    const Vector2 v = (pointer.currentPosition - pointer.startPosition) * Time::Get().deltaTime *
                      mouseRmbPanSpeed * GetPanSpeedForZoomLevel() / screenPanThreshold;
    cameraRig->PanCamera(Vector3(v.x, 0.0f, v.y));
    cameraRig->StopTracking();
}

void KeyboardMouseInput::DoWheelZoom(WheelInfo wheel) {
    const float oldZoom = cameraRig->zoomDist();
    // The wheel amount is taken off the raw distance, while the pan below goes by zoomDist before
    // and after, so it matches the change that shows there.
    cameraRig->SetZoom(cameraRig->rawZoomDist() - wheel.zoomAmount);
    const float newZoom = cameraRig->zoomDist();
    if (!(oldZoom > 0.0f))
        return;
    // Keeps the ground under the cursor roughly in place.
    const Vector3 q = cameraRig->FloorPointUnder(Input::mousePosition());
    // Going from 20 to 15 gives 1 - 15 / 20 = 0.25, a pan over a quarter of the way from the look
    // point to the ground under the cursor. Zooming out makes the factor negative and pans the
    // other way.
    cameraRig->PanCamera((q - cameraRig->lookPosition()) * (1.0f - newZoom / oldZoom));
}

void KeyboardMouseInput::DoMiddleMousePan(PointerActionInfo& pointer) {
    const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!button || button->mouseButtonId != 2)
        return;
    if (const Camera* camera = cameraRig->cachedCamera()) {
        const Ray ray = camera->ScreenPointToRay(Vector3(Input::mousePosition(), 0.0f));
        // A ray that misses the floor plane gives no point to pan to, yet tracking still stops
        // below.
        if (float enter = 0.0f; cameraRig->floorPlane().Raycast(ray, enter))
            cameraRig->PanTo(ray.GetPoint(enter));
    }
    cameraRig->StopTracking();
}

} // namespace hf
