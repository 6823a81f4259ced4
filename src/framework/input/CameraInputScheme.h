#pragma once

#include "engine/core/Ref.h"
#include "framework/input/InputScheme.h"

namespace hf {

class CameraRig;
class InputController;

// A scheme that drives the camera rig; without a rig it moves no camera.
class CameraInputScheme : public InputScheme {
public:
    Ref<CameraRig> cameraRig;
    float nearZoomPanSpeedModifier = 0.2f; // pan speed factor at the nearest zoom (1 at the furthest)

    void Reflect(FieldVisitor& v) override;

    float GetPanSpeedForZoomLevel() const;
    // Pans towards each screen edge the point lies within `screenEdgeThreshold` pixels
    // of, faster the closer it is to the edge; nothing while the rig follows an object.
    void PanWithScreenCoordinates(const Vector2& screenPosition, float screenEdgeThreshold, float panSpeed);

protected:
    // The running input controller, remembered for the matching disconnect; null (after
    // an error line) when the scene has none.
    InputController* ConnectController();
    // The controller the last connect returned, if it still exists; forgets it.
    InputController* DisconnectController();
    // The controller this scheme is connected to, if it still exists.
    InputController* controller() const { return m_Controller.Get(); }

private:
    Ref<InputController> m_Controller;
};

} // namespace hf
