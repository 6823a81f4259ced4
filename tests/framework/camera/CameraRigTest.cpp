/*
 * Checks the rig that holds a camera over a map: where it looks, how far away it sits and how both
 * are kept within limits. The fixture builds the camera inactive, so a test can change limits and
 * damping before Activate starts the rig. After that, zooming and panning move a look point on the
 * floor, and running a frame brings the camera itself to the matching place. The view is then
 * judged by casting screen points back onto the floor.
 */
#include "framework/camera/CameraRig.h"

#include "EngineTest.h"
#include "ExpectNear.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/camera/CameraInitialState.h"

#include <cmath>

namespace hf {
namespace {

// A rig over a 120 x 160 map, looking down at 50 degrees from 40 units up; the near
// view looks down at 45 degrees. The map is larger than the view at every zoom.
class CameraRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& zoomed = scene().CreateObject("zoomed");
        zoomed.transform().SetEulerAngles({45, 0, 0});
        SceneObject& object = scene().CreateObject("camera", nullptr, false);
        object.transform().SetPosition({0, 40, -40});
        object.transform().SetEulerAngles({50, 0, 0});
        object.AddComponent<Camera>();
        rig = &object.AddComponent<CameraRig>();
        rig->zoomedCamAngle.Reset(&zoomed);
        // The rectangle lies on the floor: its x is world x and its y is world z, so the map runs
        // from -60 to 60 and from -80 to 80.
        rig->mapSize = Rect{-60, -80, 120, 160};
        rig->nearestZoom = 15;
        rig->furthestZoom = 55;
        rig->maxZoom = 75;
        initial = &object.AddComponent<CameraInitialState>();
        camera = &object;
    }

    void Activate() { camera->SetActive(true); }

    // Where the current view meets the floor at a screen point.
    Vector3 Floor(float x, float y) const { return rig->FloorPointUnder({x, y}); }

    // The bottom corners must stay inside the left, right and near edges, and the middle of the
    // top must not pass the far edge. The top corners see wider ground and are not checked. The
    // small margins allow for float rounding.
    void ExpectViewOnTheMap() const {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        for (const Vector3& corner : {Floor(0, 0), Floor(w, 0)}) {
            EXPECT_GE(corner.x, rig->mapSize.xMin() - 1e-2f);
            EXPECT_LE(corner.x, rig->mapSize.xMax() + 1e-2f);
            EXPECT_GE(corner.z, rig->mapSize.yMin() - 1e-2f);
        }
        EXPECT_LE(Floor(w * 0.5f, h).z, rig->mapSize.yMax() + 1e-2f);
    }

    SceneObject* camera = nullptr;
    CameraRig* rig = nullptr;
    CameraInitialState* initial = nullptr;
};

TEST_F(CameraRigTest, StartsLookingWhereTheCameraPointsOnTheFloor) {
    Activate();
    // From 40 units up at 50 degrees the line of sight is 40 / sin 50, about 52.2 long, and meets
    // the floor 33.6 units ahead, at z -6.4. That lies between the zoom limits of 15 and 55, so it
    // is kept as it is.
    const float distance = 40.0f / std::sin(50.0f * k_Deg2Rad);
    EXPECT_NEAR(rig->zoomDist(), distance, 1e-3f);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), rig->zoomDist());
    ExpectNear(rig->lookPosition(), {0, 0, -40 + 40.0f / std::tan(50.0f * k_Deg2Rad)}, 1e-3f);
    // At the furthest zoom the direction to the camera is the starting one.
    rig->SetZoom(rig->furthestZoom);
    ExpectNear(rig->GetToCamVector(), -camera->transform().forward(), 1e-4f);
    // At the nearest zoom the direction comes from the separate 45 degree object instead of the
    // camera's own start.
    rig->SetZoom(rig->nearestZoom);
    ExpectNear(rig->GetToCamVector(), -(EulerToQuaternion({45, 0, 0}) * Axis::Forward), 1e-4f);
}

TEST_F(CameraRigTest, ZoomStretchesPastItsLimitsAndSpringsBack) {
    // Narrowed before Activate, so that the rig starts with these limits.
    rig->furthestZoom = 40;
    rig->maxZoom = 60;
    Activate();
    rig->SetZoom(70);
    // The shown distance passes the limit by log10(1 + overshoot), with the overshoot capped at
    // maxZoom: 60 - 40 = 20 gives log10(21). Below the near limit, 15 - 5 = 10 gives log10(11).
    EXPECT_NEAR(rig->zoomDist(), 40 + std::log10(21.0f), 1e-4f); // about 41.32
    rig->SetZoom(5);
    EXPECT_NEAR(rig->zoomDist(), 15 - std::log10(11.0f), 1e-4f); // about 13.96

    rig->SetZoom(70);
    Frames(1);
    rig->ZoomDecay(); // the gap to 40 closes by 20 x dt
    // The raw distance kept the full 70, so the gap is 30. One frame of 1/60 s closes a third of
    // it, which leaves 60.
    EXPECT_NEAR(rig->rawZoomDist(), 70 - 30 * 20 / 60.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        rig->ZoomDecay();
    }
    EXPECT_FLOAT_EQ(rig->zoomDist(), 40.0f);

    // Without the spring, the raw distance is clamped along with the shown one, so there is
    // nothing left to decay.
    rig->springyZoom = false;
    rig->SetZoom(70);
    EXPECT_FLOAT_EQ(rig->zoomDist(), 40.0f);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), 40.0f);
    rig->SetZoom(2);
    EXPECT_FLOAT_EQ(rig->zoomDist(), 15.0f);
}

TEST_F(CameraRigTest, TheViewStaysOnTheMapAfterLongPansAndZoomsPastTheLimits) {
    Activate();
    const float nearWidth = [&] {
        rig->SetZoom(rig->nearestZoom);
        return rig->lookBounds().width;
    }();
    rig->SetZoom(rig->furthestZoom);
    // A nearer camera sees less ground, so it may go further.
    EXPECT_GT(nearWidth, rig->lookBounds().width);

    for (const Vector3 pan : {Vector3(1000, 0, 1000), Vector3(-1000, 0, -1000), Vector3(1000, 0, -1000)}) {
        // The last two values lie far outside the limits, so the view must also stay on the map
        // while the zoom is stretched.
        for (const float zoom : {rig->nearestZoom, 30.0f, rig->furthestZoom, 500.0f, -500.0f}) {
            SCOPED_TRACE(testing::Message() << "pan " << pan.x << "," << pan.z << " zoom " << zoom);
            rig->SetZoom(zoom);
            // A hundred small steps add up to 1000 units, far more than the map is wide, so most
            // of them push against the edge.
            for (int i = 0; i < 100; ++i)
                rig->PanCamera(pan * 0.01f);
            // The floor points are read from the camera's actual view, so it has to reach its
            // target before they mean anything.
            Frames(1); // no smoothing: the camera is at its target at once
            ExpectNear(camera->transform().position(), rig->cameraPosition(), 1e-2f);
            ExpectViewOnTheMap();
        }
    }
}

TEST_F(CameraRigTest, PanToSitsOnTheFloorAndTrackingEndsWithTheTarget) {
    Activate();
    // The height of 12 is dropped, since the look point stays on the floor.
    rig->PanTo({3, 12, -20});
    ExpectNear(rig->lookPosition(), {3, 0, -20});

    SceneObject& target = scene().CreateObject("target");
    target.transform().SetPosition({-6, 0, -22});
    rig->TrackObject(&target);
    target.transform().SetPosition({-8, 0, -25});
    Frames(1);
    ExpectNear(rig->lookPosition(), {-8, 0, -25});
    target.SetActive(false);
    target.transform().SetPosition({-9, 0, -26});
    Frames(1); // one more frame of following, then it stops
    ExpectNear(rig->lookPosition(), {-9, 0, -26});
    EXPECT_FALSE(rig->trackingObject);
}

TEST_F(CameraRigTest, TheInitialStateSetsTheZoomAndLookPointOnTheFirstFrame) {
    SceneObject& start = scene().CreateObject("start");
    start.transform().SetPosition({10, 3, -10});
    // Both settings are made before activation and show their effect once the first frame has run.
    initial->startZoomMode = CameraInitialState::StartZoomMode::NearestZoom;
    initial->initialLookAt.Reset(&start);
    Activate();
    Frames(1);
    EXPECT_FLOAT_EQ(rig->zoomDist(), rig->nearestZoom);
    ExpectNear(rig->lookPosition(), {10, 0, -10});
}

TEST_F(CameraRigTest, SmoothingGlidesAndFramesWithoutTimeLeaveEverythingFinite) {
    rig->lookDampFactor = 0.2f;
    rig->movementDampFactor = 0.3f;
    Activate();
    const Vector3 start = camera->transform().position();
    rig->PanCamera({10, 0, 0});
    Frames(1);
    const float moved = camera->transform().position().x - start.x;
    EXPECT_GT(moved, 0.0f);
    // Damping lets a single frame cover only part of the 10 units.
    EXPECT_LT(moved, 10.0f);

    // With a time step of zero, a division by it would give infinity or NaN, which would then stay
    // in the smoothed values. The five frames give that a chance to show.
    engine->time().timeScale = 0.0f;
    rig->SetZoom(200);
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        rig->ZoomDecay();
    }
    const Vector3 p = camera->transform().position();
    const Quaternion q = camera->transform().rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, rig->zoomDist(), rig->currentLookPosition().x})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), 200.0f); // the spring waits for time to run
}

} // namespace
} // namespace hf
