/*
 * Drives an InputState directly, without an engine, so the tests decide when a frame begins. Held
 * state lasts across frames, while ups and canceled touches are read before the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(InputStateTest, AnyKeyCoversKeysAndMouseButtons) {
    InputState state;
    EXPECT_FALSE(state.anyKey());
    state.SetKey(KeyCode::W, true);
    EXPECT_TRUE(state.anyKey());
    state.SetKey(KeyCode::W, false);
    state.SetMouseButton(1, true);
    EXPECT_TRUE(state.anyKey());
    state.SetMouseButton(1, false);
    EXPECT_FALSE(state.anyKey());
}

TEST(InputStateTest, LosingTheFocusCancelsTouchesAndReleasesWhatIsHeld) {
    InputState state;
    // With emulation on, the touches could press the mouse too; here button 0 is held only by the
    // explicit call below.
    state.simulateMouseWithTouches = false;
    state.TouchBegan(4, {10, 10});
    state.TouchBegan(7, {50, 50});
    state.SetKey(KeyCode::LeftArrow, true);
    state.SetMouseButton(0, true);
    state.BeginFrame();

    state.LoseFocus();
    ASSERT_EQ(state.touches().size(), 2u);
    for (const Touch& touch : state.touches())
        EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    // The releases show as this frame's ups, so every reader sees the held state end.
    EXPECT_TRUE(state.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_FALSE(state.anyKey());

    state.BeginFrame();
    EXPECT_TRUE(state.touches().empty());
}

} // namespace
} // namespace hf
