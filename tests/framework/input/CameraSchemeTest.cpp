/*
 * Drives the camera through scripted mouse, key and touch input and checks what the rig does with
 * it. InputSchemeSwitcher keeps one of the two schemes enabled, following the device used last,
 * and the enabled scheme turns events into pans and zooms on the CameraRig. Each test plays a
 * timeline in seconds and then advances the engine in steps chosen to stop between events, so the
 * sums of the Seconds calls matter. Measurements are mostly differences in the look point, or the
 * ground found under a screen point.
 */
#include "ExpectNear.h"
#include "InputTestBase.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputSchemeSwitcher.h"
#include "framework/input/KeyboardMouseInput.h"
#include "framework/input/TouchInput.h"

#include <cmath>

namespace hf {
namespace {

// The level's camera object: the rig over a large map, the input controller, both camera
// schemes and their switcher, driven by a scripted timeline.
class CameraSchemeTest : public InputTestBase {
protected:
    void SetUp() override {
        InputTestBase::SetUp();
        Build();
    }

    // Everything is added while the object is inactive, and the rig is handed to both schemes
    // before activation. The map reaches 500 units each way, so its edges stay clear of the pans
    // measured here.
    void Build() {
        SceneObject& object = scene().CreateObject("camera", nullptr, false);
        object.transform().SetPosition({0, 40, -40});
        object.transform().SetEulerAngles({50, 0, 0});
        object.AddComponent<Camera>();
        rig = &object.AddComponent<CameraRig>();
        rig->mapSize = Rect{-500, -500, 1000, 1000};
        rig->furthestZoom = 60;
        rig->maxZoom = 80;
        controller = &AddController(object);
        mouse = &object.AddComponent<KeyboardMouseInput>();
        touch = &object.AddComponent<TouchInput>();
        mouse->cameraRig.Reset(rig);
        touch->cameraRig.Reset(rig);
        object.AddComponent<InputSchemeSwitcher>();
        camera = &object;
        object.SetActive(true);
    }

    // Builds a fresh camera and points the fixture's members at it, so a rig or scheme pointer
    // copied before this call must not be used after it.
    void Rebuild() {
        Restart();
        Build();
    }

    float LookX() const { return rig->lookPosition().x; }

    SceneObject* camera = nullptr;
    CameraRig* rig = nullptr;
    InputController* controller = nullptr;
    KeyboardMouseInput* mouse = nullptr;
    TouchInput* touch = nullptr;
};

TEST_F(CameraSchemeTest, TheSchemeFollowsTheDeviceUsedLast) {
    EXPECT_TRUE(touch->enabled()); // the default
    EXPECT_FALSE(mouse->enabled());
    Play(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
             {"t": 0.3, "type": "touchBegin", "finger": 0, "position": [600, 300]},
             {"t": 0.4, "type": "mouseMove", "position": [650, 360]},
             {"t": 0.5, "type": "touchEnd", "finger": 0, "position": [600, 300]},
             {"t": 0.7, "type": "keyDown", "key": "W"}])");
    // The stops fall at 0.2, 0.45 and 0.8 s, each after the event that should decide the scheme.
    // At 0.45 s the mouse has moved while the finger was down, and touch must still hold.
    Seconds(0.2);
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(touch->enabled());
    Seconds(0.25); // a touch, and a mouse movement while it is down
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(mouse->enabled());
    Seconds(0.35); // a held key switches back
    EXPECT_TRUE(mouse->enabled());
}

TEST_F(CameraSchemeTest, WithoutADefaultSchemeNothingIsOnUntilInputArrives) {
    // Capturing starts before the object is built, because the error is logged as soon as it is
    // activated.
    LogCapture log;
    SceneObject& object = scene().CreateObject("solo", nullptr, false);
    object.AddComponent<InputController>();
    KeyboardMouseInput& only = object.AddComponent<KeyboardMouseInput>();
    object.AddComponent<InputSchemeSwitcher>();
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[InputSchemeSwitcher] Default scheme not set."));
    EXPECT_FALSE(only.enabled());
}

TEST_F(CameraSchemeTest, TheCursorAtAScreenEdgePansFasterTheCloserItIs) {
    struct Case {
        float x;
        float share; // of the full speed
    };
    // d = (40 - x) / 40; speed factor clamp(ln d + 1, 0, 1).
    const Case cases[] = {{0.0f, 1.0f}, {25.0f, std::log(0.375f) + 1.0f}, {30.0f, 0.0f}, {640.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Starts again for every case, so that neither the earlier pan nor the earlier cursor
        // position carries over.
        Rebuild();
        Play(R"([{"t": 0.05, "type": "mouseMove", "position": [)" + std::to_string(c.x) + R"(, 360]}])");
        // Lets the mouse event arrive and enable its scheme first, so the measured second holds
        // nothing but steady panning.
        Seconds(0.1);
        ASSERT_TRUE(mouse->enabled());
        const float z = mouse->GetPanSpeedForZoomLevel();
        const float before = LookX();
        Seconds(1.0);
        // At the left edge the look point moves towards smaller x, hence before minus after. At x
        // = 30, d is 0.25 and ln d + 1 is -0.39, which clamps to no movement, so the band that
        // pans is narrower than 40 pixels.
        EXPECT_NEAR(before - LookX(), mouse->mouseEdgePanSpeed * z * c.share, 1e-2f);
    }
    // About 1.9 % at d = 0.375.
    EXPECT_NEAR(std::log(0.375f) + 1.0f, 0.019f, 1e-3f);
}

TEST_F(CameraSchemeTest, KeysAndRightDragPanAndStopFollowing) {
    SceneObject& target = scene().CreateObject("target");
    // Following is switched on only to show that the first key press ends it.
    rig->TrackObject(&target);
    Play(R"([{"t": 0.0, "type": "mouseMove", "position": [640, 360]},
             {"t": 0.1, "type": "keyDown", "key": "A"},
             {"t": 0.1, "type": "keyDown", "key": "UpArrow"},
             {"t": 1.1, "type": "keyUp", "key": "A"},
             {"t": 1.1, "type": "keyUp", "key": "UpArrow"},
             {"t": 1.5, "type": "mouseDown", "button": 1, "position": [640, 360]},
             {"t": 1.55, "type": "mouseMove", "position": [740, 360]},
             {"t": 2.5, "type": "mouseUp", "button": 1}])");
    Seconds(0.05);
    // The pan speed depends on the zoom, which does not change in this test, so one reading serves
    // the keys and the drag.
    const float z = mouse->GetPanSpeedForZoomLevel();
    const Vector3 start = rig->lookPosition();
    Seconds(1.15);
    EXPECT_FALSE(rig->trackingObject);
    // Both keys are down for 1 s. Each axis gets the full speed, so the diagonal is not scaled
    // down to unit length.
    ExpectNear(rig->lookPosition() - start, Vector3(-1, 0, 1) * mouse->mouseEdgePanSpeed * z, 0.05f);

    // Right-drag: (cursor - press point) x dt x 15 x z / 40 per frame, like a joystick.
    const Vector3 beforeDrag = rig->lookPosition();
    Seconds(1.5);
    // The offset of 100 pixels lasts from 1.55 to 2.5 s, and 0.95 s at 60 frames per second is 57
    // frames. The tolerance allows one and a half frames for where the events fall.
    const float frames = 57.0f; // 1.55 s to the release at 2.5 s
    EXPECT_NEAR(rig->lookPosition().x - beforeDrag.x, 100.0f / 60.0f * 15.0f * z / 40.0f * frames,
                100.0f / 60.0f * 15.0f * z / 40.0f * 1.5f);
    EXPECT_FLOAT_EQ(rig->lookPosition().z, beforeDrag.z);
}

TEST_F(CameraSchemeTest, TheWheelZoomsTowardsTheCursor) {
    Play(R"([{"t": 0.0, "type": "mouseMove", "position": [1000, 500]},
             {"t": 0.5, "type": "scroll", "delta": 10}])");
    Seconds(0.4);
    // Taken at 0.4 s, before the wheel turns at 0.5 s.
    const Vector3 under = rig->FloorPointUnder({1000, 500});
    const float before = rig->zoomDist();
    Seconds(0.2);
    EXPECT_NEAR(rig->zoomDist(), before - 10.0f, 1e-3f);
    // The ground under the cursor stays roughly in place while the view closes in.
    const Vector3 after = rig->FloorPointUnder({1000, 500});
    // Exact agreement is not asked for: the point may drift by a tenth of its distance from the
    // look point.
    EXPECT_LT(glm::distance(after, under), 0.1f * glm::distance(under, rig->lookPosition()));
    // The cursor is to the right of the middle, so closing in on it must also carry the look point
    // to the right.
    EXPECT_GT(rig->lookPosition().x, 0.5f);
}

TEST_F(CameraSchemeTest, ADragKeepsTheGroundUnderTheFingerAndAFastReleaseFlicks) {
    Play(R"([{"t": 0.5, "type": "touchBegin", "finger": 0, "position": [400, 300]},
             {"t": 0.55, "type": "touchMove", "finger": 0, "position": [500, 300]},
             {"t": 0.6, "type": "touchMove", "finger": 0, "position": [600, 320]},
             {"t": 0.65, "type": "touchMove", "finger": 0, "position": [700, 300]},
             {"t": 1.0, "type": "touchEnd", "finger": 0, "position": [700, 300]},
             {"t": 1.5, "type": "drag", "finger": 0, "from": [400, 300], "to": [700, 300], "duration": 0.1},
             {"t": 1.64, "type": "touchBegin", "finger": 1, "position": [600, 300]}])");
    Seconds(0.4);
    // Read just before the finger lands there, this is the ground that should travel with it to x
    // = 700.
    const Vector3 grabbed = rig->FloorPointUnder({400, 300});
    Seconds(0.5);
    EXPECT_LT(glm::distance(rig->FloorPointUnder({700, 300}), grabbed), 0.05f);
    // The finger has not moved since 0.65 s and lets go at 1.0 s, so no speed is left to flick
    // with.
    Seconds(0.2);
    EXPECT_EQ(touch->flickDirection(), Vector3(0.0f)); // the finger rested before it let go

    // This stops at 1.62 s, between the release at 1.6 s and the new touch at 1.64 s. The second
    // drag covers 300 pixels in 0.1 s and is still moving when it ends.
    Seconds(0.52); // just after the fast drag's release
    EXPECT_GT(glm::length(touch->flickDirection()), 1.0f);
    EXPECT_LT(touch->flickDirection().x, 0.0f); // the camera carries on against the finger
    const float gliding = rig->lookPosition().x;
    Seconds(0.05); // the next touch catches it at once
    // The look point went on gliding until the touch arrived, so it is further along, but the
    // flick itself is gone.
    EXPECT_LT(rig->lookPosition().x, gliding);
    EXPECT_EQ(touch->flickDirection(), Vector3(0.0f));
}

TEST_F(CameraSchemeTest, TwoFingersDraggingTogetherPanLikeOne) {
    Play(R"([{"t": 0.5, "type": "touchBegin", "finger": 0, "position": [400, 300]},
             {"t": 0.5, "type": "touchBegin", "finger": 1, "position": [800, 300]},
             {"t": 0.6, "type": "touchMove", "finger": 0, "position": [450, 300]},
             {"t": 0.6, "type": "touchMove", "finger": 1, "position": [850, 300]}])");
    Seconds(0.55);
    // This point and the one checked below lie 50 pixels apart on the fingers' row, which is how
    // far both fingers move. Were each finger to count in full instead of by half, the ground
    // would travel twice as far.
    const Vector3 grabbed = rig->FloorPointUnder({425, 300});
    Seconds(0.1);
    // The pinch has no spread, and each finger moves the camera half of its drag.
    EXPECT_LT(glm::distance(rig->FloorPointUnder({475, 300}), grabbed), 0.2f);
}

TEST_F(CameraSchemeTest, SpreadingTheFingersZoomsInAndFingersOnOneSpotDoNothing) {
    Play(R"([{"t": 0.5, "type": "touchBegin", "finger": 0, "position": [600, 360]},
             {"t": 0.5, "type": "touchBegin", "finger": 1, "position": [680, 360]},
             {"t": 0.6, "type": "touchMove", "finger": 1, "position": [760, 360]},
             {"t": 0.8, "type": "touchMove", "finger": 0, "position": [760, 360]},
             {"t": 1.0, "type": "touchMove", "finger": 1, "position": [760.2, 360]}])");
    Seconds(0.55);
    // Read after both fingers are down but before either moves.
    const float before = rig->zoomDist();
    Seconds(0.1); // the spread doubles the distance between the fingers
    // The distance between the fingers goes from 80 to 160 pixels, and the zoom distance is scaled
    // by 80 / 160.
    EXPECT_NEAR(rig->zoomDist(), before / 2.0f, 1e-3f);
    // The distance between the fingers becomes 0 and then 0.2 pixels. A ratio taken across that
    // moment would divide by zero or collapse the zoom, so the results must at least remain
    // finite.
    Seconds(0.6); // finger 0 lands on finger 1, which then moves a fifth of a pixel
    EXPECT_TRUE(std::isfinite(rig->zoomDist()));
    EXPECT_TRUE(std::isfinite(camera->transform().position().x));
}

TEST_F(CameraSchemeTest, NothingTurnsNonFiniteInFramesWithoutTime) {
    // Set before the script plays, so that no frame handling input has a time step above zero.
    engine->time().timeScale = 0.0f; // as in a finished game, where the schemes stay on
    // The script touches the paths that could divide by elapsed time or by a distance: a flick, a
    // pinch, an edge pan in the corner, a large scroll, a key and a right-drag.
    Play(R"([{"t": 0.1, "type": "drag", "finger": 0, "from": [400, 300], "to": [900, 300], "duration": 0.1},
             {"t": 0.5, "type": "touchBegin", "finger": 1, "position": [600, 300]},
             {"t": 0.5, "type": "touchBegin", "finger": 2, "position": [700, 300]},
             {"t": 0.6, "type": "touchMove", "finger": 1, "position": [500, 300]},
             {"t": 0.7, "type": "touchEnd", "finger": 1, "position": [500, 300]},
             {"t": 0.7, "type": "touchEnd", "finger": 2, "position": [700, 300]},
             {"t": 0.9, "type": "mouseMove", "position": [0, 0]},
             {"t": 1.0, "type": "scroll", "delta": 50},
             {"t": 1.0, "type": "keyDown", "key": "D"},
             {"t": 1.2, "type": "drag", "button": 1, "from": [600, 300], "to": [900, 300], "duration": 0.2}])");
    // At 60 frames per second this is about 1.67 s, past the end of the last drag at 1.4 s. The
    // check runs after each frame and stops at the first bad value, so the frame number points to
    // the event that caused it.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        const Vector3 p = camera->transform().position();
        const Quaternion q = camera->transform().rotation();
        const Vector3 look = rig->lookPosition();
        for (float v :
             {p.x, p.y, p.z, q.x, q.y, q.z, q.w, look.x, look.z, rig->zoomDist(), touch->flickDirection().x})
            ASSERT_TRUE(std::isfinite(v)) << "frame " << i;
    }
}

} // namespace
} // namespace hf
