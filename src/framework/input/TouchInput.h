#pragma once

#include "framework/input/CameraInputScheme.h"
#include "framework/input/PointerInfo.h"

namespace hf {

// Camera control with touches: a drag keeps the ground under the finger, a release
// flicks the camera on, a pinch zooms about the fingers' midpoint.
class TouchInput : public CameraInputScheme {
public:
    float panSpeed = 5.0f; // world units per second, for edge panning
    float flickDecayFactor = 0.2f;

    void Reflect(FieldVisitor& v) override;

    bool shouldActivate() const override;
    bool isDefault() const override { return true; }

    virtual void OnPress(PointerActionInfo& pointer);
    virtual void OnRelease(PointerActionInfo& pointer);
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnPinch(PinchInfo pinch);

    void UpdateFlick();
    void DecayZoom();
    void DoFlickCatch(PointerActionInfo& pointer);
    void DoReleaseFlick(PointerActionInfo& pointer);
    void DoDragPan(PointerActionInfo& pointer);
    void DoPinchZoom(PinchInfo pinch);
    void PanCamera(const Vector3& panAmount);

    const Vector3& flickDirection() const { return m_FlickDirection; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Vector3 m_FlickDirection{0.0f}; // world units per second
};

} // namespace hf
