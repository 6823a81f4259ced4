/*
 * Plays JSON event lists into the input state and checks what readers see, frame by frame. The
 * fixture tests parse a list, attach it to an InputSystem and step the engine, so an event shows
 * in the first frame whose time has reached it. The playback test calls Feed itself with absolute
 * times and begins frames by hand. The last test checks that malformed lists are refused with a
 * LoadError naming the entry or field at fault.
 */
#include "engine/input/InputTimeline.h"

#include "engine/assets/LoadError.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace hf {
namespace {

// Frame k of a run happens at k/60 s, so an event at t = k/60 shows in frame k.
constexpr double k_Frame = 1.0 / 60.0;

class InputTimelineTest : public EngineTest {
protected:
    // Call this before the first Frames, as the tests count frames from time zero. The timeline is
    // a member so that it lasts beyond this call, through the frames that follow.
    void Play(const char* text) {
        timeline = InputTimeline::Parse(nlohmann::json::parse(text), "test");
        engine->AddSystem<InputSystem>().AddSource(timeline);
    }
    InputTimeline timeline;
};

// The press at 0.03 s falls between frames 1 and 2 and shows in frame 2 (0.033 s); the release at
// 0.06 s shows in frame 4 (0.067 s). Down and up are each true for a single frame.
TEST_F(InputTimelineTest, MouseClickHasDownHeldAndUpFrames) {
    Play(R"([{"t": 0.03, "type": "mouseDown", "button": 0, "position": [100, 50]},
            {"t": 0.06, "type": "mouseUp", "button": 0}])");
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1); // t = 2/60: pressed
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 50));
    Frames(1); // t = 3/60: still before the release, held only
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTimelineTest, DragMovesEveryFrameBetweenPressAndRelease) {
    // 0.05 s is three frames, so x advances by 60 / 3 = 20 each frame: 20, 40, then 60 together
    // with the release.
    Play(R"([{"t": 0.0, "type": "drag", "button": 1, "from": [0, 0], "to": [60, 30], "duration": 0.05}])");
    Frames(1); // the press at 0 and the first step at 1/60
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_NEAR(Input::mousePosition().x, 20.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(Input::mousePosition().x, 40.0f, 1e-3f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Frames(1);
    // Compared exactly, unlike the steps before it: the drag has to finish on its given end point,
    // without rounding left over from interpolation.
    EXPECT_EQ(Input::mousePosition(), Vector2(60, 30));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTimelineTest, WheelAndKeysLastOneFrame) {
    // Both scrolls fall due in the first frame and add up to 1 + 0.5 = 1.5. The key events at 0.02
    // s wait for the second frame, at 0.033 s.
    Play(R"([{"t": 0.0, "type": "scroll", "delta": 1},
            {"t": 0.0, "type": "scroll", "delta": 0.5},
            {"t": 0.0, "type": "keyDown", "key": "Escape"},
            {"t": 0.02, "type": "keyUp", "key": "Escape"},
            {"t": 0.02, "type": "keyDown", "key": "Alpha3"}])");
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.5f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha3));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha3));
}

TEST_F(InputTimelineTest, TouchesGoThroughTheirPhasesWithPerFrameDeltas) {
    Play(R"([{"t": 0.0, "type": "touchBegin", "finger": 3, "position": [10, 10]},
            {"t": 0.0, "type": "touchBegin", "finger": 5, "position": [500, 500]},
            {"t": 0.02, "type": "touchMove", "finger": 3, "position": [15, 10]},
            {"t": 0.03, "type": "touchMove", "finger": 3, "position": [25, 12]},
            {"t": 0.06, "type": "touchEnd", "finger": 3, "position": [25, 12]},
            {"t": 0.06, "type": "touchCancel", "finger": 5, "position": [500, 500]}])");
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1); // t = 2/60: both moves (0.02, 0.03) are due
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers the whole frame, not just the last move: from (10, 10) through (15, 10) to
    // (25, 12) makes (15, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 2));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Frames(1); // t = 4/60, past 0.06
    // Ended and canceled touches stay listed for this one frame so that readers can see how they
    // finished; the next frame drops them.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTimelineTest, TouchDragPressesTheMouseUnlessEmulationIsOff) {
    Play(R"([{"t": 0.0, "type": "drag", "finger": 0, "from": [0, 0], "to": [10, 0], "duration": 0.1},
            {"t": 0.2, "type": "touchBegin", "finger": 1, "position": [5, 5]}])");
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Input::GetTouch(0).position);
    // The drag covers 10 units in 0.1 s, which is six frames, so each frame moves it by 10 / 6.
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 10.0f / 6.0f, 1e-3f);
    // Nine frames have now run, reaching 0.15 s: past the drag's release but before the second
    // touch, so emulation is switched off while no finger is down.
    Frames(7); // the drag ended at 0.1 s
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::SetSimulateMouseWithTouches(false);
    Frames(3); // the second touch begins at 0.2 s
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Played straight into an input state, with no frames in between: a drag's steps come
// in time order with the other events, ties going to the one earlier in the file.
TEST(InputTimelinePlayback, DragStepsInterleaveWithOtherEventsInFileOrder) {
    InputTimeline timeline = InputTimeline::Parse(nlohmann::json::parse(R"([
        {"t": 0.75, "type": "mouseMove", "position": [1, 1]},
        {"t": 0.5, "type": "drag", "button": 0, "from": [0, 0], "to": [100, 0], "duration": 0.25},
        {"t": 0.75, "type": "keyDown", "key": "W"},
        {"t": 0.6, "type": "drag", "finger": 9, "from": [0, 0], "to": [0, 1000], "duration": 3600}])"),
                                                  "test");
    InputState state;
    // An event whose time equals the fed time is already due, so the press at 0.5 shows with the
    // pointer still at the start.
    timeline.Feed(state, 0.5);
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(state.mousePosition(), Vector2(0, 0));
    // Ends the press's down frame, as Feed is called here without an engine to begin frames.
    state.BeginFrame();
    timeline.Feed(state, 0.6);
    // 0.1 s into a 0.25 s drag is 40 percent of the way, so x is 40. The touch drag begins at this
    // same moment.
    EXPECT_NEAR(state.mousePosition().x, 40.0f, 1e-3f);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 9);
    state.BeginFrame();
    // At 0.75 the earlier-listed move comes first, then the drag's last step and release.
    timeline.Feed(state, 0.75);
    // Had the tie gone the other way, the mouseMove listed first would have been applied last and
    // left the pointer at (1, 1).
    EXPECT_EQ(state.mousePosition(), Vector2(100, 0));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_TRUE(state.GetKeyDown(KeyCode::W));
    state.BeginFrame();
    // The hour-long touch drag is halfway, then done.
    timeline.Feed(state, 1800.6);
    // 1800 of 3600 seconds have passed since the start at 0.6, which puts y at 500 of 1000. One
    // Feed can thus cross a long stretch of time.
    EXPECT_NEAR(state.touches()[0].position.y, 500.0f, 0.01f);
    EXPECT_FALSE(timeline.finished());
    timeline.Feed(state, 3600.6);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    // The timeline counts as finished only once the release of its longest drag has been fed, not
    // when the last listed event has started.
    EXPECT_TRUE(timeline.finished());
}

TEST(InputTimelineParse, RejectsMalformedEntriesNamingThem) {
    // Each row pairs a text with a part of the message it must cause. All texts are valid JSON, so
    // the refusal has to come from InputTimeline. The huge integers test that the range is checked
    // before narrowing: 4294967296 cut to 32 bits would be 0, a valid button. Likewise 1e300 is a
    // fine double but does not fit a float, and 1.0 is refused as a button because it is not
    // written as an integer.
    const char* cases[][2] = {
        {R"({"t": 0})", "a list"},
        {R"([3])", "entry 0: an event is an object"},
        {R"([{"type": "mouseMove", "position": [1, 2]}])", "entry 0: needs \"t\""},
        {R"([{"t": "soon", "type": "scroll", "delta": 1}])", "entry 0: field 't': must be a number from 0"},
        {R"([{"t": -1, "type": "scroll", "delta": 1}])", "entry 0: field 't': must be a number from 0"},
        {R"([{"t": 1e300, "type": "scroll", "delta": 1}])", "field 't': must be a number from 0 to 86400"},
        {R"([{"t": 0, "type": "mouseMove", "position": [1, 2]}, {"t": 1, "type": "jump"}])",
         "entry 1: field 'type': unknown event type jump"},
        {R"([{"t": 0, "type": 7}])", "entry 0: field 'type': unknown event type 7"},
        {R"([{"t": 0, "type": "scroll", "delta": 1, "dleta": 2}])",
         "entry 0: unknown field 'dleta' for a scroll event"},
        {R"([{"t": 0, "type": "keyDown", "key": "Escape", "finger": 0}])", "unknown field 'finger'"},
        {R"([{"t": 0, "type": "keyDown", "key": "Hyper"}])", "field 'key': unknown key \"Hyper\""},
        {R"([{"t": 0, "type": "mouseDown", "button": 3}])", "field 'button': must be an integer from 0 to 2"},
        {R"([{"t": 0, "type": "mouseDown", "button": 4294967296}])", "field 'button': must be an integer"},
        {R"([{"t": 0, "type": "mouseDown", "button": 1.0}])", "field 'button': must be an integer"},
        {R"([{"t": 0, "type": "touchBegin", "finger": 10, "position": [1, 1]}])",
         "field 'finger': must be an integer from 0 to 9"},
        {R"([{"t": 0, "type": "touchBegin", "finger": 18446744073709551615, "position": [1, 1]}])",
         "field 'finger': must be an integer from 0 to 9"},
        {R"([{"t": 0, "type": "touchBegin", "finger": -9223372036854775808, "position": [1, 1]}])",
         "field 'finger': must be an integer from 0 to 9"},
        {R"([{"t": 0, "type": "touchBegin", "finger": 0, "position": [1]}])",
         "field 'position': must be [x, y]"},
        {R"([{"t": 0, "type": "mouseMove", "position": [1e300, 0]}])", "field 'position': must be [x, y]"},
        {R"([{"t": 0, "type": "mouseMove", "position": [0, null]}])", "field 'position': must be [x, y]"},
        {R"([{"t": 0, "type": "scroll", "delta": 1e30}])",
         "field 'delta': must be a number from -1000 to 1000"},
        {R"([{"t": 0, "type": "mousePresent", "present": 1}])", "field 'present': must be true or false"},
        {R"([{"t": 0, "type": "drag", "button": 0, "from": [0, 0], "to": [1, 1], "duration": 1e9}])",
         "entry 0: field 'duration': must be a number from 0 to 3600"},
        {R"([{"t": 0, "type": "drag", "button": 0, "from": [0, 0], "to": [1, 1], "duration": -0.1}])",
         "field 'duration': must be a number from 0 to 3600"},
        {R"([{"t": 0, "type": "drag", "button": 7, "from": [0, 0], "to": [1, 1], "duration": 1}])",
         "field 'button': must be an integer from 0 to 2"},
        {R"([{"t": 0, "type": "drag", "button": 0, "finger": 0, "from": [0, 0], "to": [1, 1], "duration": 1}])",
         "not both"},
        {R"([{"t": 0, "type": "drag", "from": [0, 0], "to": [1, 1], "duration": 1}])", "needs \"button\""},
        {R"([{"t": 0, "type": "drag", "finger": 1, "to": [1, 1], "duration": 1}])", "needs \"from\""},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputTimeline::Parse(nlohmann::json::parse(text), "input.json");
            // Reached only when Parse accepted the text. The failure does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << text;
        } catch (const LoadError& error) {
            // A substring match lets a row state just the part it cares about; the message is
            // printed when it differs.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            // The name given to Parse must come back in the error, since that is how a reader
            // learns which file to correct.
            EXPECT_EQ(error.file(), "input.json");
        }
    }
}

} // namespace
} // namespace hf
