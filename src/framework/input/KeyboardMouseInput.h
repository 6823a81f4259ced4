#pragma once

#include "framework/input/CameraInputScheme.h"
#include "framework/input/PointerInfo.h"

namespace hf {

// Camera control with keyboard and mouse: the cursor at a screen edge, the arrow keys or
// W A S D pan; a right-button drag pans like a joystick; a middle click jumps to the
// clicked ground; the wheel zooms towards the cursor.
class KeyboardMouseInput : public CameraInputScheme {
public:
    float screenPanThreshold = 40.0f; // pixels; also the divisor of right-drag panning
    float mouseEdgePanSpeed = 30.0f;  // world units per second
    float mouseRmbPanSpeed = 15.0f;

    void Reflect(FieldVisitor& v) override;

    bool shouldActivate() const override;
    bool isDefault() const override { return false; }

    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnWheel(WheelInfo wheel);
    virtual void OnPress(PointerActionInfo& pointer);

    void DoScreenEdgePan();
    void DoKeyboardPan();
    void DecayZoom();
    void DoRightMouseDragPan(PointerActionInfo& pointer);
    void DoWheelZoom(WheelInfo wheel);
    void DoMiddleMousePan(PointerActionInfo& pointer);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace hf
