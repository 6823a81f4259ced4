#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace hf {

// A perspective view of the scene. The projection is left-handed (+x right, +y up,
// +z into the screen); screen points are pixels from the bottom-left corner of the
// screen, whose size is the window's drawable area or a virtual 1280 x 720 headless.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    void Reflect(FieldVisitor& v) override;

    // The first enabled camera on an active object, or null.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // Ray from the near plane through the screen point (x, y in pixels; z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    // Pixels (x, y) and the distance in front of the camera along its forward axis (z).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // The rotation that turns an object's front (+z) back towards the camera, its up along
    // the camera's: a flat object turned so faces the view. Worked out once for each pose
    // of the camera, however many objects ask.
    const Quaternion& facingRotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable std::uint64_t m_FacingVersion = ~0ull; // the poseVersion() m_Facing was made at
    mutable Quaternion m_Facing = glm::identity<Quaternion>();
};

} // namespace hf
