/*
 * Opens an SDL window with an OpenGL context and turns its events into input for the game. Open
 * builds the parts in order (video subsystem, window, context, GL functions) and gives null at the
 * first that fails, leaving Native's destructor to undo what was reached. Afterwards Feed drains
 * the event queue and Present swaps the buffers. Size travels through Screen: RefreshScreen writes
 * the drawable size there, and Feed reads it back to convert pointer positions.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlKeys.h"

#include <GL/glew.h>
#include <SDL.h>
#include <algorithm>
#include <string>

namespace hf {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // Tears down in reverse order of creation: the context before its window, the video subsystem
    // last. The null checks let it clean up after an Open that stopped halfway.
    ~Native() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Our input state emulates the mouse from touches itself (and can be told not to),
    // so SDL must not add its own synthetic events in either direction.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A double negative: "0" leaves high-DPI drawing on, so the drawable can have more pixels than
    // the window has points.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once the subsystem is up, so that its destructor balances SDL_InitSubSystem on
    // each early return below. The failed initialisation above has nothing to quit.
    auto native = std::make_unique<Native>();
    // SDL falls back to drivers that draw nowhere; without a real display the game runs headless.
    if (const std::string driver = SDL_GetCurrentVideoDriver(); driver == "offscreen" || driver == "dummy") {
        Log::Warning("No display: only the " + driver + " video driver is available");
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window) {
        Log::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        Log::Warning(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
        return nullptr;
    }
    // glewInit needs a current context, which SDL_GL_CreateContext has just provided. The
    // experimental flag makes GLEW load entry points that its usual extension check can miss on
    // core contexts.
    glewExperimental = GL_TRUE;
    // A GLEW built for X11 reports a missing GLX display under Wayland, after the OpenGL functions
    // themselves have been loaded, so that one result is accepted.
    if (const GLenum error = glewInit(); error != GLEW_OK && error != GLEW_ERROR_NO_GLX_DISPLAY) {
        Log::Warning(std::string("Cannot load OpenGL: ") +
                     reinterpret_cast<const char*>(glewGetErrorString(error)));
        return nullptr;
    }
    glGetError(); // glewInit may leave an error behind on core contexts
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    // Uses new because make_unique cannot reach the private constructor.
    std::unique_ptr<Window> window(new Window(std::move(native)));
    if (options.fullscreen)
        window->SetFullscreen(true);
    // SetFullscreen refreshes Screen too, but a windowed start skips it. Screen has to hold the
    // real size before the first Feed, which scales by it.
    window->RefreshScreen();
    window->ApplySleepTimeout();
    return window;
}

Window::Window(std::unique_ptr<Native> native) : m_Native(std::move(native)) {}

// Defaulted here, where Native is a complete type; unique_ptr cannot delete an incomplete one.
Window::~Window() = default;

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Native->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Native->window, &w, &h);
    return h;
}

void Window::RefreshScreen() {
    float dpi = 96.0f;
    const int display = SDL_GetWindowDisplayIndex(m_Native->window);
    // The dpi stays at 96 when the window's display is unknown, the query fails or it reports
    // zero.
    if (float ddpi = 0.0f;
        display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        dpi = ddpi;
    Screen::Set(drawableWidth(), drawableHeight(), dpi);
}

void Window::ApplySleepTimeout() {
    const SleepTimeout wanted = Screen::sleepTimeout();
    // The optional starts empty and equals neither setting, so the first call always reaches SDL.
    // Later calls do so only after a change, which makes it cheap to call on each Feed.
    if (m_AppliedSleepTimeout == wanted)
        return;
    if (wanted == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    m_AppliedSleepTimeout = wanted;
}

void Window::SetFullscreen(bool fullscreen) {
    // The flag follows only a switch that succeeded, so the next toggle starts from the window's
    // actual state. Passing 0 returns to a normal window.
    if (SDL_SetWindowFullscreen(m_Native->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_Fullscreen = fullscreen;
    RefreshScreen();
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Native->window);
}

void Window::Feed(InputState& state, double /*time*/) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_Native->window, &windowW, &windowH);
    // Mouse events come in window points, top-left origin; the game wants drawable
    // pixels, bottom-left origin.
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(windowW, 1));
    // The max keeps a window reported as 0 points wide or high from causing a division by zero.
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(windowH, 1));
    // With a 1280 x 720 window drawn at 2560 x 1440, sx and sy are 2, and a mouse at (100, 50)
    // becomes (200, 1340).
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx,
                       static_cast<float>(Screen::height()) - static_cast<float>(y) * sy);
    };
    // Fingers come as fractions of the window from its top left, so they need no scale from
    // points: (0.5, 0.25) on 1280 x 720 becomes (640, 540).
    auto finger = [&](float x, float y) {
        return Vector2(x * static_cast<float>(Screen::width()),
                       (1.0f - y) * static_cast<float>(Screen::height()));
    };
    // Narrows SDL's 64-bit id in the same way for down, motion and up, so one finger keeps one id
    // throughout.
    auto fingerId = [](const SDL_TouchFingerEvent& f) { return static_cast<int>(f.fingerId); };
    ApplySleepTimeout();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            m_CloseRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes by the user and by the program alike. A move to
            // another display can change the dpi even when the size stays.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                RefreshScreen();
            else if (e.window.event == SDL_WINDOWEVENT_ENTER)
                state.SetMousePresent(true);
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                state.SetMousePresent(false);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                m_CloseRequested = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                state.LoseFocus();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            state.LoseFocus();
            break;
        case SDL_MOUSEMOTION:
            // SDL_TOUCH_MOUSEID marks mouse events made from a touch; the finger cases below
            // report those, and taking both would count them twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                state.SetMousePosition(mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                // Sets the position first, so that the click lands where it happened even if no
                // motion event came before it.
                state.SetMousePosition(mouse(e.button.x, e.button.y));
                // SDL numbers left, middle, right; the game numbers left, right, middle.
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                state.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel ("natural" scrolling) reports the opposite sign, so it is negated
            // back: a flipped -1 is added as 1.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                state.AddScroll(
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            // Repeats do not count, so holding the keys down toggles once instead of flickering
            // between the two modes.
            if (down && !e.key.repeat &&
                (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
                SetFullscreen(!m_Fullscreen);
                break;
            }
            if (const KeyCode key = KeyCodeFromSdl(sym); key != KeyCode::None)
                state.SetKey(key, down);
            break;
        }
        case SDL_FINGERDOWN:
            state.TouchBegan(fingerId(e.tfinger), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            state.TouchMoved(fingerId(e.tfinger), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            state.TouchEnded(fingerId(e.tfinger), finger(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
        }
    }
}

} // namespace hf
