/*
 * Drives the engine by the wall clock: each frame advances by the measured length of the one
 * before, and the first by 1/60 s. The last frame has to be recognised before it runs, because the
 * screenshot is requested ahead of engine.Frame.
 */
#include "app/WindowLoop.h"

#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

#include <chrono>

namespace hf {

std::int64_t RunWindowLoop(Engine& engine, Window& window, RenderSystem& render,
                           const WindowRunLength& length, const std::filesystem::path& screenshot,
                           const std::function<void()>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    float delta = 1.0f / 60.0f;
    std::int64_t frames = 0;
    bool screenshotTaken = false;
    auto frame = [&](bool final) {
        if (final && !screenshot.empty()) {
            render.RequestScreenshot(screenshot);
            screenshotTaken = true;
        }
        beforeFrame();
        engine.Frame(delta);
        window.Present();
        ++frames;
        const auto now = Clock::now();
        delta = std::chrono::duration<float>(now - last).count();
        last = now;
    };
    for (;;) {
        // Whether this frame ends the run is predicted: with seconds = 10, an unscaledTime of 9.99
        // and a delta of 0.016 give 10.006, so this frame is final.
        const bool final = (length.frames && frames + 1 >= *length.frames) ||
                           (length.seconds && engine.time().unscaledTime + delta >= *length.seconds);
        // A length of 0 frames runs nothing in this loop, though a wanted screenshot still runs
        // one frame below, which is counted.
        if ((length.frames && *length.frames == 0) || StopSignals::received())
            break;
        frame(final);
        if (final || window.closeRequested() || engine.quitRequested())
            break;
    }
    // Closed early: one more frame so the picture shows how the run ended.
    if (!screenshot.empty() && !screenshotTaken)
        frame(true);
    return frames;
}

} // namespace hf
