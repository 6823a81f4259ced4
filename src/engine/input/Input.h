#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string_view>
#include <vector>

namespace hf {

enum class KeyCode : int {
    None = 0,
    Escape,
    Back,
    Return,
    Space,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// The key of a name such as "Escape", "Alpha3", "W" or "F11"; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};      // pixels, origin bottom-left
    Vector2 deltaPosition{0.0f}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What the input devices did, as of this frame. Devices (SDL events in a window) and
// the scripted timeline of headless runs feed it between frames; game code reads it.
class InputState {
public:
    // Starts a new frame: this-frame presses and releases, the wheel and ended touches
    // are cleared, and touches that did not move become stationary.
    void BeginFrame();

    void SetMousePresent(bool present) { m_MousePresent = present; }
    void SetMousePosition(const Vector2& position) { m_MousePosition = position; }
    void SetMouseButton(int button, bool down);
    void AddScroll(float delta) { m_Scroll += delta; }
    void SetKey(KeyCode key, bool down);
    void TouchBegan(int fingerId, const Vector2& position);
    void TouchMoved(int fingerId, const Vector2& position);
    void TouchEnded(int fingerId, const Vector2& position, bool cancelled = false);
    // The window lost the focus: touches end as cancelled and held keys and buttons are
    // released, since their ends will be reported elsewhere.
    void LoseFocus();
    void Clear();

    bool mousePresent() const { return m_MousePresent; }
    const Vector2& mousePosition() const { return m_MousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float scroll() const { return m_Scroll; }
    bool GetKey(KeyCode key) const { return m_Keys[Index(key)].held; }
    bool GetKeyDown(KeyCode key) const { return m_Keys[Index(key)].down; }
    bool GetKeyUp(KeyCode key) const { return m_Keys[Index(key)].up; }
    // Some key or mouse button is held.
    bool anyKey() const;
    const std::vector<Touch>& touches() const { return m_Touches; }

    // When on (the default), touches also move and press mouse button 0.
    bool simulateMouseWithTouches = true;

private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    Touch* FindTouch(int fingerId);

    bool m_MousePresent = true;
    Vector2 m_MousePosition{0.0f};
    std::array<Button, 3> m_MouseButtons{};
    std::array<Button, static_cast<size_t>(KeyCode::Count)> m_Keys{};
    float m_Scroll = 0.0f;
    std::vector<Touch> m_Touches;
};

// Read access for game code, in the usual shape.
class Input {
public:
    static InputState& state();

    static bool mousePresent() { return state().mousePresent(); }
    static Vector2 mousePosition() { return state().mousePosition(); }
    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
    // "Mouse ScrollWheel": wheel steps this frame, positive away from the player. Other names read 0.
    static float GetAxis(std::string_view name);
    static bool GetKey(KeyCode key) { return state().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
    static bool anyKey() { return state().anyKey(); }
    static int touchCount() { return static_cast<int>(state().touches().size()); }
    static const Touch& GetTouch(int index);
    static void SetSimulateMouseWithTouches(bool on) { state().simulateMouseWithTouches = on; }
};

} // namespace hf
