#pragma once

#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hf {

class Camera;
class SceneObject;
struct PointerInfo;

// The level's tilted overhead camera. It keeps a look point on the floor and a zoom
// distance; the camera sits at the look point plus a direction towards it times the
// distance, tilting from a steep far view to a flatter near one, and glides towards that
// pose every frame. Panning is kept inside the map; zooming past the limits stretches
// like a rubber band and springs back.
class CameraRig : public Component {
public:
    float lookDampFactor = 0.0f;     // seconds
    float movementDampFactor = 0.0f; // seconds
    float nearestZoom = 15.0f;
    float furthestZoom = 40.0f;
    float maxZoom = 60.0f; // largest request that still stretches past furthestZoom
    float zoomLogFactor = 10.0f;
    float zoomRecoverSpeed = 20.0f; // per second
    float floorY = 0.0f;
    // Its forward direction is the viewing direction at the nearest zoom.
    Ref<SceneObject> zoomedCamAngle;
    Rect mapSize{-10.0f, -10.0f, 20.0f, 20.0f}; // x and z on the floor
    bool springyZoom = true;
    // The object the look point follows; none to stop.
    Ref<SceneObject> trackingObject;

    void Reflect(FieldVisitor& v) override;
    std::string ValidateLoaded() const override;

    const Plane& floorPlane() const { return m_FloorPlane; }
    const Vector3& lookPosition() const { return m_LookPosition; }
    const Vector3& currentLookPosition() const { return m_CurrentLookPosition; }
    const Vector3& cameraPosition() const { return m_CameraPosition; }
    const Rect& lookBounds() const { return m_LookBounds; }
    float zoomDist() const { return m_ZoomDist; }
    float rawZoomDist() const { return m_RawZoomDist; }
    Camera* cachedCamera() const { return m_CachedCamera.Get(); }

    void PanTo(const Vector3& position);
    void TrackObject(SceneObject* object);
    void StopTracking() { trackingObject.Reset(); }
    void PanCamera(const Vector3& panDelta);
    void ZoomCameraRelative(float zoomDelta) { SetZoom(m_RawZoomDist + zoomDelta); }
    void SetZoom(float newZoom);
    // Springs a stretched zoom back towards its limits, with the scaled frame time.
    void ZoomDecay();
    // 0 at the nearest zoom, 1 at the furthest.
    float CalculateZoomRatio() const;
    // Unit direction from the look point towards the camera at the current zoom.
    Vector3 GetToCamVector() const;
    void RecalculateBoundingRect();

    Ray GetRayForPointer(const PointerInfo& pointer) const;
    // Screen pixels (x, y) and depth in front of the camera (z).
    Vector3 GetScreenPos(const Vector3& worldPos) const;
    // Where the camera ray through a screen point meets the floor; the world origin when
    // it does not.
    Vector3 FloorPointUnder(const Vector2& screenPoint) const;

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 ClampToBounds(const Vector3& point) const;

    Vector3 m_CurrentLookVelocity{0.0f};
    Quaternion m_MinZoomRotation = glm::identity<Quaternion>();
    Quaternion m_MaxZoomRotation = glm::identity<Quaternion>();
    Vector3 m_CurrentCamVelocity{0.0f};
    Plane m_FloorPlane;
    Vector3 m_LookPosition{0.0f};
    Vector3 m_CurrentLookPosition{0.0f};
    Vector3 m_CameraPosition{0.0f};
    Rect m_LookBounds;
    float m_ZoomDist = 0.0f;
    float m_RawZoomDist = 0.0f;
    Ref<Camera> m_CachedCamera;
};

} // namespace hf
