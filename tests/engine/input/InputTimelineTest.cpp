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
    void Play(const char* text) {
        timeline = InputTimeline::Parse(nlohmann::json::parse(text), "test");
        engine->AddSystem<InputSystem>().AddSource(timeline);
    }
    InputTimeline timeline;
};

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
    Play(R"([{"t": 0.0, "type": "drag", "button": 1, "from": [0, 0], "to": [60, 30], "duration": 0.05}])");
    Frames(1); // the press at 0 and the first step at 1/60
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_NEAR(Input::mousePosition().x, 20.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(Input::mousePosition().x, 40.0f, 1e-3f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector2(60, 30));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTimelineTest, WheelAndKeysLastOneFrame) {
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
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 2));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Frames(1); // t = 4/60, past 0.06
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
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 10.0f / 6.0f, 1e-3f);
    Frames(7); // the drag ended at 0.1 s
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::SetSimulateMouseWithTouches(false);
    Frames(3); // the second touch begins at 0.2 s
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTimelineParse, RejectsMalformedEntriesNamingThem) {
    const char* cases[][2] = {
        {R"({"t": 0})", "a list"},
        {R"([{"type": "mouseMove", "position": [1, 2]}])", "entry 0: needs \"t\""},
        {R"([{"t": 0, "type": "mouseMove", "position": [1, 2]}, {"t": 1, "type": "jump"}])",
         "entry 1: unknown event type"},
        {R"([{"t": 0, "type": "keyDown", "key": "Hyper"}])", "unknown key"},
        {R"([{"t": 0, "type": "mouseDown", "button": 4}])", "\"button\" must be 0, 1 or 2"},
        {R"([{"t": -1, "type": "scroll", "delta": 1}])", "must not be negative"},
        {R"([{"t": 0, "type": "touchBegin", "finger": 0, "position": [1]}])", "must be [x, y]"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputTimeline::Parse(nlohmann::json::parse(text), "input.json");
            ADD_FAILURE() << text;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            EXPECT_EQ(error.file(), "input.json");
        }
    }
}

} // namespace
} // namespace hf
