#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace hf {

class Engine;
class Window;
class RenderSystem;

// How long a window run lasts: until closed, or for a number of frames or of seconds.
struct WindowRunLength {
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
};

// Runs real-time frames in the window until it is closed, the game quits, a stop signal
// arrives or the length is reached; then, when `screenshot` is set, the last frame is saved there as a PNG.
// `beforeFrame` runs before each frame. Returns the number of frames run.
std::int64_t RunWindowLoop(Engine& engine, Window& window, RenderSystem& render,
                           const WindowRunLength& length, const std::filesystem::path& screenshot,
                           const std::function<void()>& beforeFrame);

} // namespace hf
