/*
 * Plays scripted mouse and touch timelines through an engine and compares the controller's gesture
 * events with expected text lines. A test adds a controller to the scene, hands a JSON timeline to
 * Play, lets simulated time pass with Seconds or Frames, and then takes the recorded lines. Drag
 * frames, pinch frames and wheel movement are gathered apart from those lines in the fixture.
 * Tests that need several runs call Restart between them, which replaces the engine and clears the
 * records, so the controller must be added again afterwards.
 */
#include "InputTestBase.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

namespace hf {
namespace {

using Lines = std::vector<std::string>;

// Frames are 1/60 s; `At(k)` is the time of the k-th frame after the press at 0.5 s.
std::string At(int frames) {
    // Dividing by 60.0 keeps the fraction: At(11) is 0.5 + 0.1833 s. The "{}" format prints enough
    // digits for the JSON parser to read back the same double.
    return fmt::format("{}", 0.5 + frames / 60.0);
}

class InputControllerTest : public InputTestBase {};

// The cases bracket each threshold from both sides. A click of 11 frames (0.183 s) taps and one of
// 13 (0.217 s) does not; a press of 47 frames (0.783 s) is no hold and one of 49 (0.817 s) is.
TEST_F(InputControllerTest, PressesBecomeTapsHoldsOrDragsAtTheirThresholds) {
    struct Case {
        const char* name;
        std::string timeline;
        Lines expected;
    };
    const std::string down = R"({"t": 0.5, "type": "mouseDown", "button": 0, "position": [300, 300]})";
    const std::string touch = R"({"t": 0.5, "type": "touchBegin", "finger": 2, "position": [300, 300]})";
    auto up = [](int frames) { return R"({"t": )" + At(frames) + R"(, "type": "mouseUp", "button": 0})"; };
    // The lift reports the starting position even in cases where the finger has moved; the
    // expected gestures must not change because of that.
    auto lift = [](int frames) {
        return R"({"t": )" + At(frames) + R"(, "type": "touchEnd", "finger": 2, "position": [300, 300]})";
    };
    // Touches have a movement allowance and the mouse has none: (304, 300) is 4 pixels from the
    // press and still taps, (303, 304) is sqrt(9 + 16) = 5 pixels away and drags, while one pixel
    // is enough for the mouse. A touch that begins and ends before a frame sees it gives no
    // pressed line, unlike a mouse button.
    const Case cases[] = {
        {"click under the tap time", down + "," + up(11), {"pressed:m0", "tapped:m0", "released:m0"}},
        {"click over the tap time", down + "," + up(13), {"pressed:m0", "released:m0"}},
        {"press just short of a hold", down + "," + up(47), {"pressed:m0", "released:m0"}},
        {"press past the hold time", down + "," + up(49), {"pressed:m0", "startedHold:m0", "released:m0"}},
        {"down and up between two frames",
         down + R"(, {"t": 0.5, "type": "mouseUp", "button": 0})",
         {"pressed:m0", "tapped:m0", "released:m0"}},
        {"any mouse movement drags",
         down + R"(, {"t": )" + At(2) + R"(, "type": "mouseMove", "position": [301, 300]},)" + up(4),
         {"pressed:m0", "startedDrag:m0", "released:m0"}},
        {"right button",
         R"({"t": 0.5, "type": "mouseDown", "button": 1}, {"t": 0.55, "type": "mouseUp", "button": 1})",
         {"pressed:m1", "tapped:m1", "released:m1"}},
        {"touch moved 4 pixels still taps",
         touch + R"(, {"t": )" + At(2) + R"(, "type": "touchMove", "finger": 2, "position": [304, 300]},)" +
             lift(4),
         {"pressed:t2", "tapped:t2", "released:t2"}},
        {"touch moved 5 pixels drags",
         touch + R"(, {"t": )" + At(2) + R"(, "type": "touchMove", "finger": 2, "position": [303, 304]},)" +
             lift(4),
         {"pressed:t2", "startedDrag:t2", "released:t2"}},
        {"touch held, then moved",
         touch + R"(, {"t": 1.5, "type": "touchMove", "finger": 2, "position": [320, 300]},)" + lift(70),
         {"pressed:t2", "startedHold:t2", "startedDrag:t2", "released:t2"}},
        {"touch first seen ended",
         R"({"t": 0.5, "type": "touchBegin", "finger": 2, "position": [1, 1]},
                                     {"t": 0.5, "type": "touchEnd", "finger": 2, "position": [1, 1]})",
         {"tapped:t2", "released:t2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come first: the controller and the timeline attach to the engine and input system
        // that this creates.
        Restart();
        AddController(scene().CreateObject("input"));
        Play("[" + c.timeline + "]");
        // Runs past the latest event in the table, the lift at 0.5 + 70/60 = 1.67 s.
        Seconds(3.0);
        EXPECT_EQ(TakeEvents(), c.expected);
    }
}

TEST_F(InputControllerTest, AHoldThatMovesBecomesADragThatRemembersTheHold) {
    InputController& controller = AddController(scene().CreateObject("input"));
    Play(R"([{"t": 0.5, "type": "mouseDown", "button": 0, "position": [100, 100]},
             {"t": 1.5, "type": "mouseMove", "position": [110, 100]},
             {"t": 1.6, "type": "mouseUp", "button": 0}])");
    // Both start at the opposite of the expected value, so the checks fail if the release never
    // arrives.
    bool wasHold = false, isHold = true;
    controller.released.Subscribe([&](PointerActionInfo& p) {
        wasHold = p.wasHold;
        isHold = p.isHold;
    });
    Seconds(2.0);
    EXPECT_EQ(TakeEvents(), (Lines{"pressed:m0", "startedHold:m0", "startedDrag:m0", "released:m0"}));
    EXPECT_TRUE(wasHold);
    EXPECT_FALSE(isHold);
    // A held button past the threshold drags every frame, standing still or not; 0.1 s.
    EXPECT_EQ(dragFrames.size(), 6u);
}

TEST_F(InputControllerTest, FastDragsLeaveAFlickVelocitySlowOnesDoNot) {
    struct Case {
        const char* name;
        const char* timeline;
        float expectedX; // pixels per frame at the release
    };
    // Each drag lasts 0.1 s, or 6 frames: 300 pixels make 50 per frame, 6 pixels make 1 per frame,
    // which must count as no flick at all.
    const Case cases[] = {
        {"fast mouse",
         R"([{"t": 0.5, "type": "drag", "button": 0, "from": [100, 100], "to": [400, 100], "duration": 0.1}])",
         50.0f},
        {"slow mouse",
         R"([{"t": 0.5, "type": "drag", "button": 0, "from": [100, 100], "to": [106, 100], "duration": 0.1}])",
         0.0f},
        {"fast touch",
         R"([{"t": 0.5, "type": "drag", "finger": 0, "from": [100, 100], "to": [400, 100], "duration": 0.1}])",
         50.0f},
        {"slow touch",
         R"([{"t": 0.5, "type": "drag", "finger": 0, "from": [100, 100], "to": [106, 100], "duration": 0.1}])",
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        InputController& controller = AddController(scene().CreateObject("input"));
        // A value that no case expects, so a release that is never raised cannot pass as a slow
        // drag.
        Vector2 flick(-1.0f);
        controller.released.Subscribe([&](PointerActionInfo& p) { flick = p.flickVelocity; });
        Play(c.timeline);
        Seconds(1.0);
        // Each fast frame weighs 0.8, so five frames of 50 pixels come within 0.02 % of 50.
        EXPECT_NEAR(flick.x, c.expectedX, 0.05f);
        // The drags are level, so y is exactly zero and needs no tolerance.
        EXPECT_EQ(flick.y, 0.0f);
    }
}

// Finger 1 moves 10 pixels, which makes it a drag; from then on the pair pinches in every frame,
// moving or resting, until one finger lifts.
TEST_F(InputControllerTest, TwoFingersPinchOnceOneOfThemDrags) {
    AddController(scene().CreateObject("input"));
    Play(R"([{"t": 0.1, "type": "touchBegin", "finger": 0, "position": [400, 300]},
             {"t": 0.1, "type": "touchBegin", "finger": 1, "position": [600, 300]},
             {"t": 0.5, "type": "touchMove", "finger": 1, "position": [610, 300]},
             {"t": 1.0, "type": "touchEnd", "finger": 1, "position": [610, 300]}])");
    Seconds(0.45);
    EXPECT_EQ(pinchFrames, 0);  // resting fingers do not pinch
    Seconds(0.25);              // the move at 0.5 s, then more frames of rest
    EXPECT_EQ(pinchFrames, 13); // frames 30 to 42
    Seconds(0.5);               // until the lift at 1.0 s (frame 60); one finger left does not pinch
    // Frames 30 to 59, which is 17 more than before; the frame of the lift adds none.
    EXPECT_EQ(pinchFrames, 30);
}

TEST_F(InputControllerTest, WheelAndCursorMovementAreReportedOnlyWithAMouse) {
    InputController& controller = AddController(scene().CreateObject("input"));
    int moves = 0;
    controller.mouseMoved.Subscribe([&](PointerInfo& p) {
        ++moves;
        EXPECT_EQ(Name(p), "cursor");
    });
    Play(R"([{"t": 0.1, "type": "mouseMove", "position": [50, 60]},
             {"t": 0.2, "type": "scroll", "delta": 2}])");
    Seconds(0.3);
    // A single move event gives a single call, though the cursor then rests for several more
    // frames.
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(wheel, 2.0f);
    ASSERT_NE(controller.basicMouseInfo(), nullptr);
    EXPECT_EQ(controller.basicMouseInfo()->currentPosition, Vector2(50, 60));

    // A device without a mouse has no mouse records and raises no mouse events.
    Restart();
    // Set before the controller is added, so that this controller never runs with a mouse present.
    Input::state().SetMousePresent(false);
    InputController& touchOnly = AddController(scene().CreateObject("input"));
    Play(R"([{"t": 0.1, "type": "mouseDown", "button": 0}, {"t": 0.15, "type": "scroll", "delta": 1},
             {"t": 0.2, "type": "mouseUp", "button": 0}])");
    Seconds(0.3);
    EXPECT_EQ(touchOnly.basicMouseInfo(), nullptr);
    EXPECT_EQ(TakeEvents(), Lines{});
    // Restart zeroed the 2 from the first half, so this shows that the scroll at 0.15 s was not
    // reported.
    EXPECT_EQ(wheel, 0.0f);
}

TEST_F(InputControllerTest, FingersThePlatformDropsWithoutAnEndAreReleased) {
    InputController& controller = AddController(scene().CreateObject("input"));
    Play(R"([{"t": 0.1, "type": "touchBegin", "finger": 4, "position": [10, 10]}])");
    Seconds(0.2);
    EXPECT_EQ(controller.activeTouchCount(), 1);
    Input::state().Clear(); // the device was reset
    Frames(1);
    EXPECT_EQ(controller.activeTouchCount(), 0);
    // There is no tapped line, although the finger was down for only about 0.12 s: a dropped
    // finger is released without counting as a tap.
    EXPECT_EQ(TakeEvents(), (Lines{"pressed:t4", "released:t4"}));
}

} // namespace
} // namespace hf
