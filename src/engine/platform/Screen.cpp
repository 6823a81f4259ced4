/*
 * Holds the screen's size, density and sleep setting in one process-wide state that the accessors
 * read and the setters overwrite.
 */
#include "engine/platform/Screen.h"

namespace hf {
namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::Set(int width, int height, float dpi) {
    ScreenState& state = State();
    // Sizes are raised to at least 1, so 0 by 720 is stored as 1 by 720; a dpi that is not
    // positive becomes 96.
    state.width = width > 0 ? width : 1;
    state.height = height > 0 ? height : 1;
    state.dpi = dpi > 0.0f ? dpi : 96.0f;
}

SleepTimeout Screen::sleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(SleepTimeout timeout) {
    State().sleepTimeout = timeout;
}

} // namespace hf
