/*
 * Links an input scheme to the running controller and turns a pointer near the screen's edges into
 * camera pans. Each pan is the product of frame time, the caller's speed, the depth into the edge
 * zone and a factor for the zoom level. The controller is held from connect to disconnect.
 */
#include "framework/input/CameraInputScheme.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"

#include <algorithm>
#include <cmath>

namespace hf {

void CameraInputScheme::Reflect(FieldVisitor& v) {
    v.Field("cameraRig", cameraRig);
    v.Field("nearZoomPanSpeedModifier", nearZoomPanSpeedModifier);
}

InputController* CameraInputScheme::ConnectController() {
    m_Controller = InputController::instance();
    if (!m_Controller)
        Log::Error("[UI] Keyboard and Mouse UI requires InputController");
    return m_Controller.Get();
}

InputController* CameraInputScheme::DisconnectController() {
    // Read before the reset, so the caller can still detach from the controller being forgotten.
    InputController* connected = m_Controller.Get();
    m_Controller.Reset();
    return connected;
}

float CameraInputScheme::GetPanSpeedForZoomLevel() const {
    if (!cameraRig)
        return 1.0f;
    const float t = cameraRig->CalculateZoomRatio();
    // A straight blend: with a modifier of 0.2, halfway between the zoom limits gives 0.6.
    return nearZoomPanSpeedModifier + (1.0f - nearZoomPanSpeedModifier) * t;
}

void CameraInputScheme::PanWithScreenCoordinates(const Vector2& p, float threshold, float panSpeed) {
    // The negated test also turns away a NaN threshold, and a zero one would divide by zero below.
    if (!cameraRig || cameraRig->trackingObject || !(threshold > 0.0f))
        return;
    const float z = GetPanSpeedForZoomLevel();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float dt = Time::Get().deltaTime;
    // Nothing in the inner part of the zone (up to 1/e of its depth), full speed at the edge.
    auto pan = [&](float depth, const Vector3& direction) {
        // With a threshold of 40, a pointer 10 pixels from the edge has a depth of 0.75 and a
        // factor of about 0.71. A pointer outside the window has a depth above 1 and is held at
        // full speed.
        const float f = std::clamp(std::log(depth) + 1.0f, 0.0f, 1.0f);
        cameraRig->PanCamera(direction * dt * panSpeed * f * z);
    };
    // The four edges are tested separately, so a pointer in a corner pans along both axes.
    if (p.x < threshold)
        pan((threshold - p.x) / threshold, -Axis::Right);
    if (w - threshold < p.x)
        pan((p.x - (w - threshold)) / threshold, Axis::Right);
    if (p.y < threshold)
        pan((threshold - p.y) / threshold, -Axis::Forward);
    if (h - threshold < p.y)
        pan((p.y - (h - threshold)) / threshold, Axis::Forward);
}

} // namespace hf
