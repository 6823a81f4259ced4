/*
 * Keeps a target pose and lets the real camera glide after it. Pans, zooms and tracking change
 * only the target: the look position, the zoom distance and the camera position derived from both,
 * which must be computed again whenever either changes. Update measures the bounds, clamps the
 * look point, follows a tracked object and then smooths the transform towards the target. Awake
 * has to set the floor plane and the two rotations before the bounds are first measured.
 */
#include "framework/camera/CameraRig.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/input/PointerInfo.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace hf {
namespace {

// Change of base: LogBase(10, 10) is 1, and a value of 1 gives 0. A base of 1 would divide by
// zero, which ValidateLoaded rules out for zoomLogFactor.
float LogBase(float value, float base) {
    return std::log(value) / std::log(base);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void CameraRig::Reflect(FieldVisitor& v) {
    v.Field("lookDampFactor", lookDampFactor);
    v.Field("movementDampFactor", movementDampFactor);
    v.Field("nearestZoom", nearestZoom);
    v.Field("furthestZoom", furthestZoom);
    v.Field("maxZoom", maxZoom);
    v.Field("zoomLogFactor", zoomLogFactor);
    v.Field("zoomRecoverSpeed", zoomRecoverSpeed);
    v.Field("floorY", floorY);
    v.Field("zoomedCamAngle", zoomedCamAngle);
    v.Field("mapSize", mapSize);
    v.Field("springyZoom", springyZoom);
}

// Returns the first broken rule as text, or an empty string when all hold. The comparisons are
// negated because a NaN makes them false, so it is rejected too.
std::string CameraRig::ValidateLoaded() const {
    if (!(nearestZoom > 0.0f))
        return "nearestZoom must be above 0";
    if (!(nearestZoom <= furthestZoom && furthestZoom <= maxZoom))
        return "the zooms must keep nearestZoom <= furthestZoom <= maxZoom";
    if (!(zoomLogFactor > 1.0f))
        return "zoomLogFactor must be above 1";
    if (!(mapSize.width >= 0.0f && mapSize.height >= 0.0f))
        return "mapSize must not have a negative width or height";
    return {};
}

void CameraRig::Awake() {
    m_CachedCamera.Reset(GetComponent<Camera>());
    m_FloorPlane = Plane(Axis::Up, Vector3(0.0f, floorY, 0.0f));
    const Transform& t = transform();
    // Both look points start where the view ray meets the floor, so the target and the smoothed
    // point agree. If the ray misses, they stay at the origin.
    if (float enter = 0.0f; m_FloorPlane.Raycast(Ray{t.position(), t.forward()}, enter))
        m_LookPosition = m_CurrentLookPosition = t.position() + t.forward() * enter;
    m_CameraPosition = t.position();
    // Each rotation turns straight up into the direction back to the camera. Despite the names,
    // m_MinZoomRotation belongs to the furthest zoom and m_MaxZoomRotation to the nearest. Without
    // zoomedCamAngle the two are equal and zooming does not tilt the view.
    m_MinZoomRotation = glm::rotation(Axis::Up, -t.forward());
    const Vector3 zoomedBack = zoomedCamAngle ? -zoomedCamAngle->transform().forward() : -t.forward();
    m_MaxZoomRotation = glm::rotation(Axis::Up, zoomedBack);
    m_ZoomDist = m_RawZoomDist = glm::distance(m_CurrentLookPosition, m_CameraPosition);
    // Bounds exist from the start, so a pan before the first frame is clamped to the map
    // rather than to an empty rectangle at the origin.
    RecalculateBoundingRect();
}

float CameraRig::CalculateZoomRatio() const {
    return InverseLerp(nearestZoom, furthestZoom, m_ZoomDist);
}

Vector3 CameraRig::GetToCamVector() const {
    const float range = furthestZoom - nearestZoom;
    // With limits of 15 and 40, a distance of 27.5 gives c = 0.5 and s = 0.75. Equal limits give
    // 1, the far pose, instead of a division by zero. The clamp keeps a stretched zoom from
    // tilting past either pose.
    const float c = range > 0.0f ? std::clamp((m_ZoomDist - nearestZoom) / range, 0.0f, 1.0f) : 1.0f;
    // Eased out, so the tilt changes fastest close in.
    const float s = 1.0f - (1.0f - c) * (1.0f - c);
    return glm::normalize(glm::slerp(m_MaxZoomRotation, m_MinZoomRotation, s) * Axis::Up);
}

void CameraRig::SetZoom(float newZoom) {
    if (!std::isfinite(newZoom))
        return;
    if (!springyZoom) {
        m_ZoomDist = m_RawZoomDist = std::clamp(newZoom, nearestZoom, std::max(nearestZoom, furthestZoom));
    } else {
        // The request is kept unstretched, because ZoomCameraRelative and ZoomDecay work from it
        // and not from the distance shown.
        m_RawZoomDist = newZoom;
        // Past a limit only the logarithm of the excess counts, and the added 1 makes it start at
        // 0, so the distance does not jump. With limits of 15 and 40 and a factor of 10, a request
        // of 49 gives 40 + 1 = 41 and a request of 6 gives 15 - 1 = 14.
        if (newZoom > furthestZoom)
            m_ZoomDist =
                furthestZoom + LogBase(std::min(newZoom, maxZoom) - furthestZoom + 1.0f, zoomLogFactor);
        else if (newZoom < nearestZoom)
            m_ZoomDist = nearestZoom - LogBase(nearestZoom - newZoom + 1.0f, zoomLogFactor);
        else
            m_ZoomDist = newZoom;
    }
    // The bounds belong to the new distance, so the target pose moves there before they
    // are measured; measuring the old pose would let a zoom-out show beyond the map.
    m_CameraPosition = m_LookPosition + GetToCamVector() * m_ZoomDist;
    RecalculateBoundingRect();
    // A zero pan pulls the look point into the new bounds and derives the camera position from it
    // again.
    PanCamera(Vector3(0.0f));
}

void CameraRig::ZoomDecay() {
    if (!springyZoom)
        return;
    const float dt = Time::Get().deltaTime;
    const float raw = m_RawZoomDist;
    // Each call removes a share of the excess: 50 against a limit of 40, at speed 20 and a dt of
    // 0.01, becomes 48. The max and min stop a long frame from overshooting the limit.
    if (raw > furthestZoom)
        SetZoom(std::max(furthestZoom, raw - (raw - furthestZoom) * zoomRecoverSpeed * dt));
    else if (raw < nearestZoom)
        SetZoom(std::min(nearestZoom, raw + (nearestZoom - raw) * zoomRecoverSpeed * dt));
}

// The rectangle's y axis is the world's z. std::clamp needs its minimum not above its maximum,
// which holds because RecalculateBoundingRect cuts negative sizes to 0.
Vector3 CameraRig::ClampToBounds(const Vector3& p) const {
    return {std::clamp(p.x, m_LookBounds.xMin(), m_LookBounds.xMax()), p.y,
            std::clamp(p.z, m_LookBounds.yMin(), m_LookBounds.yMax())};
}

void CameraRig::PanTo(const Vector3& position) {
    if (!IsFinite(position))
        return;
    // The height is replaced by floorY, so a tracked object above the floor does not lift the look
    // point.
    m_LookPosition = ClampToBounds(Vector3(position.x, floorY, position.z));
    m_CameraPosition = m_LookPosition + GetToCamVector() * m_ZoomDist;
}

void CameraRig::PanCamera(const Vector3& panDelta) {
    if (!IsFinite(panDelta))
        return;
    m_LookPosition = ClampToBounds(m_LookPosition + panDelta);
    m_CameraPosition = m_LookPosition + GetToCamVector() * m_ZoomDist;
}

// Moves the target at once while the camera still glides there; null ends the tracking and leaves
// the target where it is.
void CameraRig::TrackObject(SceneObject* object) {
    trackingObject.Reset(object);
    if (object)
        PanTo(object->transform().position());
}

Vector3 CameraRig::FloorPointUnder(const Vector2& screenPoint) const {
    const Camera* camera = cachedCamera();
    if (!camera)
        return Vector3(0.0f);
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    float enter = 0.0f;
    return m_FloorPlane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3(0.0f);
}

void CameraRig::RecalculateBoundingRect() {
    if (!cachedCamera())
        return;
    // The bounds belong to the pose the camera is heading for, so pose it there briefly.
    Transform& t = transform();
    const Vector3 remembered = t.position();
    t.SetPosition(m_CameraPosition);
    t.LookAt(m_LookPosition);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Here a is the bottom left of the view, b the top left and c the centre. With map x from -10
    // to 10 and a lying 4 units left of c, d2.x is -4, so the look point may run from -6 to 6, a
    // width of 20 - 8.
    const Vector3 a = FloorPointUnder({0.0f, 0.0f});
    const Vector3 b = FloorPointUnder({0.0f, h});
    const Vector3 c = FloorPointUnder({w * 0.5f, h * 0.5f});
    const Vector3 d1 = b - c;
    const Vector3 d2 = a - c;
    // The look point stays far enough inside the map that the bottom corners and the top
    // edge of the view stay on it; a view larger than the map leaves a line or a point.
    m_LookBounds = Rect{mapSize.x - d2.x, mapSize.y - d2.z, std::max(mapSize.width + 2.0f * d2.x, 0.0f),
                        std::max(mapSize.height + d2.z - d1.z, 0.0f)};
    // Puts the smoothed pose back. The rotation needs no copy, since it follows from looking at
    // the current look point.
    t.SetPosition(remembered);
    t.LookAt(m_CurrentLookPosition);
}

Ray CameraRig::GetRayForPointer(const PointerInfo& pointer) const {
    const Camera* camera = cachedCamera();
    return camera ? camera->ScreenPointToRay(Vector3(pointer.currentPosition, 0.0f)) : Ray{};
}

Vector3 CameraRig::GetScreenPos(const Vector3& worldPos) const {
    const Camera* camera = cachedCamera();
    return camera ? camera->WorldToScreenPoint(worldPos) : Vector3(0.0f);
}

void CameraRig::Update() {
    RecalculateBoundingRect();
    // The bounds also follow the screen's size; a look point they no longer hold is pulled in.
    PanCamera(Vector3(0.0f));
    if (SceneObject* tracked = trackingObject.Get()) {
        // The pan comes before the activity check, so an object that was switched off still gives
        // its position once more before tracking ends.
        PanTo(tracked->transform().position());
        if (!tracked->activeInHierarchy())
            trackingObject.Reset();
    }
    const float dt = Time::Get().deltaTime;
    m_CurrentLookPosition =
        SmoothDamp(m_CurrentLookPosition, m_LookPosition, m_CurrentLookVelocity, lookDampFactor, dt);
    Transform& t = transform();
    // The position is set before LookAt, since the rotation depends on where the camera stands.
    t.SetPosition(SmoothDamp(t.position(), m_CameraPosition, m_CurrentCamVelocity, movementDampFactor, dt));
    t.LookAt(m_CurrentLookPosition);
}

} // namespace hf
