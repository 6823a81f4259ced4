#pragma once

#include "engine/input/IInputSource.h"
#include "engine/platform/Screen.h"

#include <memory>
#include <optional>
#include <string>

namespace hf {

struct WindowOptions {
    std::string title = "Holdfast";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

// The game window with its OpenGL 3.3 core context. It is also the input source of
// the device: polling its events feeds the input state, keeps the screen size current,
// toggles fullscreen on F11 and Alt+Enter and notes a close request.
class Window : public IInputSource {
public:
    // Null (with the reason in the log) when there is no display or no usable OpenGL.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Feed(InputState& state, double time) override;
    // Shows the frame drawn since the last call.
    void Present();

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return m_Fullscreen; }
    bool closeRequested() const { return m_CloseRequested; }
    // Size of the drawable area in pixels (larger than the window on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;

private:
    struct Native;
    explicit Window(std::unique_ptr<Native> native);
    void RefreshScreen();
    // Follows Screen's sleep setting (SDL alone would always keep the screen awake).
    void ApplySleepTimeout();

    std::unique_ptr<Native> m_Native;
    bool m_Fullscreen = false;
    bool m_CloseRequested = false;
    std::optional<SleepTimeout> m_AppliedSleepTimeout;
};

} // namespace hf
