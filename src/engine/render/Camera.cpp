/*
 * Holds a perspective camera's settings and converts between world space and screen pixels.
 * Enabling a camera adds it to a shared list and disabling removes it; main reads the front of
 * that list. The matrices are worked out anew on each call from the transform, the fields and
 * Screen's size, while facingRotation keeps its result until the pose version changes.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace hf {
namespace {

// Cameras in the order they were enabled; the main camera is the earliest still on.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> s_Cameras;
    return s_Cameras;
}

} // namespace

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView, {1, 179});
    v.Field("nearClipPlane", nearClipPlane, {0.001, 1.0e5});
    v.Field("farClipPlane", farClipPlane, {0.01, 1.0e6});
    v.Field("backgroundColor", backgroundColor);
}

Camera* Camera::main() {
    const auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    // A camera switched off and on again joins at the back, so another one that stayed on takes
    // over as main.
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Vector3 eye = transform().position();
    const Quaternion rotation = transform().rotation();
    return glm::lookAtLH(eye, eye + rotation * Axis::Forward, rotation * Axis::Up);
}

const Quaternion& Camera::facingRotation() const {
    const Transform& view = transform();
    if (const std::uint64_t version = view.poseVersion(); version != m_FacingVersion) {
        m_Facing = LookRotation(-view.forward(), view.up());
        m_FacingVersion = version;
    }
    // Refers to the cached value, which a later call overwrites once the camera has moved; copy it
    // to keep it.
    return m_Facing;
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * k_Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Points behind the camera mirror through the w divide; their depth says so.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // ndc runs from -1 to 1 across the screen: on 1280 pixels an ndc.x of 0.5 gives 0.75 * 1280 =
    // 960.
    const Vector2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    // The inverse of WorldToScreenPoint. At distance z the view reaches z * tanHalf up and down:
    // with a 90 degree field of view tanHalf is 1, so at z = 10 the top edge (ny = 1) lies 10
    // units up.
    const float tanHalf = std::tan(fieldOfView * k_Deg2Rad * 0.5f);
    const float nx = screenPoint.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = screenPoint.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const Vector3 local(nx * tanHalf * aspect() * screenPoint.z, ny * tanHalf * screenPoint.z, screenPoint.z);
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    // The near distance replaces the caller's z. A z of 0 would give the camera's own position and
    // a zero-length direction that cannot be normalized.
    const Vector3 nearPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    return {nearPoint, glm::normalize(nearPoint - transform().position())};
}

} // namespace hf
