/*
 * Moves the camera rig with the touches that the input controller reports. A drag pans by the
 * ground between two finger positions, and a pinch zooms and then pans. A release turns the
 * finger's flick velocity into m_FlickDirection, which Update spends frame by frame until it fades
 * or a new touch clears it. The handlers test cameraRig before calling the Do methods, which use
 * it unchecked.
 */
#include "framework/input/TouchInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"

#include <cfloat>

namespace hf {
namespace {

int TouchesDown() {
    const InputController* input = InputController::instance().Get();
    return input ? input->activeTouchCount() : Input::touchCount();
}

} // namespace

void TouchInput::Reflect(FieldVisitor& v) {
    CameraInputScheme::Reflect(v);
    v.Field("panSpeed", panSpeed);
    v.Field("flickDecayFactor", flickDecayFactor);
}

bool TouchInput::shouldActivate() const {
    return TouchesDown() > 0;
}

void TouchInput::OnEnable() {
    CameraInputScheme::OnEnable();
    if (InputController* input = ConnectController()) {
        input->pressed.Subscribe(this, &TouchInput::OnPress);
        input->released.Subscribe(this, &TouchInput::OnRelease);
        input->dragged.Subscribe(this, &TouchInput::OnDrag);
        input->pinched.Subscribe(this, &TouchInput::OnPinch);
    }
}

// Mirrors OnEnable: a subscription added there needs its removal here, or the handler would go on
// running while the scheme is off.
void TouchInput::OnDisable() {
    if (InputController* input = DisconnectController()) {
        input->pressed.Unsubscribe(this, &TouchInput::OnPress);
        input->released.Unsubscribe(this, &TouchInput::OnRelease);
        input->dragged.Unsubscribe(this, &TouchInput::OnDrag);
        input->pinched.Unsubscribe(this, &TouchInput::OnPinch);
    }
}

void TouchInput::Update() {
    if (!cameraRig)
        return;
    UpdateFlick();
    DecayZoom();
}

// Needs cameraRig to be set, which Update checks.
void TouchInput::UpdateFlick() {
    if (glm::dot(m_FlickDirection, m_FlickDirection) <= FLT_MIN)
        return;
    // With a decay factor of 0.2, a flick of 10 units per second pans at 10, then 2, then 0.4 in
    // successive frames.
    cameraRig->PanCamera(m_FlickDirection * Time::Get().deltaTime);
    // Once per frame, whatever the frame's length.
    m_FlickDirection *= flickDecayFactor;
}

void TouchInput::DecayZoom() {
    // The fingers hold the zoom where they put it until they let go.
    if (cameraRig && TouchesDown() == 0)
        cameraRig->ZoomDecay();
}

void TouchInput::OnPress(PointerActionInfo& pointer) {
    if (cameraRig)
        DoFlickCatch(pointer);
}

void TouchInput::OnRelease(PointerActionInfo& pointer) {
    if (cameraRig)
        DoReleaseFlick(pointer);
}

void TouchInput::OnDrag(PointerActionInfo& pointer) {
    if (cameraRig)
        DoDragPan(pointer);
}

void TouchInput::OnPinch(PinchInfo pinch) {
    if (cameraRig)
        DoPinchZoom(pinch);
}

// A finger put down stops a camera that is still gliding from a flick. Mouse presses arrive
// through the same event and are ignored.
void TouchInput::DoFlickCatch(PointerActionInfo& pointer) {
    if (!dynamic_cast<TouchInfo*>(&pointer))
        return;
    m_FlickDirection = Vector3(0.0f);
    cameraRig->StopTracking();
}

void TouchInput::DoReleaseFlick(PointerActionInfo& pointer) {
    if (!dynamic_cast<TouchInfo*>(&pointer) ||
        glm::dot(pointer.flickVelocity, pointer.flickVelocity) <= FLT_MIN)
        return;
    // A release in a frame of no time (the game is over) has no speed to carry on with.
    const float dt = Time::Get().deltaTime;
    if (!(dt > 0.0f))
        return;
    // The flick velocity is in pixels per frame, so subtracting it gives a point one frame back
    // along the finger's path. The ground from b to a points against the finger's motion, and
    // dividing by dt makes it a speed: 0.5 units in 0.02 s become 25 units per second.
    const Vector3 a = cameraRig->FloorPointUnder(pointer.currentPosition - pointer.flickVelocity);
    const Vector3 b = cameraRig->FloorPointUnder(pointer.currentPosition);
    m_FlickDirection = (a - b) / dt;
}

void TouchInput::DoDragPan(PointerActionInfo& pointer) {
    if (!dynamic_cast<TouchInfo*>(&pointer))
        return;
    const Vector3 a = cameraRig->FloorPointUnder(pointer.currentPosition);
    const Vector3 b = cameraRig->FloorPointUnder(pointer.previousPosition);
    // Previous minus current moves the camera against the finger: a finger going from ground x 2
    // to 5 pans by -3, which brings the grabbed spot back under it.
    Vector3 pan = b - a;
    // Two fingers dragging together each move the camera half the way.
    if (const int touches = TouchesDown(); touches >= 1)
        pan /= static_cast<float>(touches);
    PanCamera(pan);
}

void TouchInput::DoPinchZoom(PinchInfo pinch) {
    if (!pinch.touch1 || !pinch.touch2)
        return;
    const float cur = glm::distance(pinch.touch1->currentPosition, pinch.touch2->currentPosition);
    // Fingers on the same spot give no usable ratio.
    if (cur < 1.0f)
        return;
    const float prev = glm::distance(pinch.touch1->previousPosition, pinch.touch2->previousPosition);
    const float oldZoom = cameraRig->zoomDist();
    // Spreading the fingers brings the camera closer: from 100 to 125 pixels apart, a raw distance
    // of 20 becomes 100 / 125 * 20 = 16.
    cameraRig->SetZoom(prev / cur * cameraRig->rawZoomDist());
    const float newZoom = cameraRig->zoomDist();
    if (!(oldZoom > 0.0f))
        return;
    const Vector3 q =
        cameraRig->FloorPointUnder((pinch.touch1->currentPosition + pinch.touch2->currentPosition) * 0.5f);
    // If zoomDist went from 20 to 16, the pan covers 1 - 16 / 20 = 0.2 of the way from the look
    // point to the ground under the midpoint.
    PanCamera((q - cameraRig->lookPosition()) * (1.0f - newZoom / oldZoom));
}

// Drag and pinch pan through here to take the camera away from tracking; UpdateFlick pans the rig
// directly and leaves tracking alone.
void TouchInput::PanCamera(const Vector3& panAmount) {
    cameraRig->StopTracking();
    cameraRig->PanCamera(panAmount);
}

} // namespace hf
