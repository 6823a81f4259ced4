/*
 * Holds what the mouse, keys and touches did this frame and answers queries about it. The setters
 * turn device reports into a held flag plus down and up flags that last one frame. BeginFrame
 * drops those flags, so it has to run before the frame's events are fed, or they would be wiped
 * unread. With simulateMouseWithTouches on, touches also go through the mouse setters. Game code
 * reads one shared InputState through Input.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace hf {
namespace {

// Indexed by KeyCode value, so the names must stand in the enum's order. The assert below compares
// the lengths; it does not notice two swapped names.
const char* const k_KeyNames[] = {"None",
                                  "Escape",
                                  "Back",
                                  "Return",
                                  "Space",
                                  "Tab",
                                  "Backspace",
                                  "LeftShift",
                                  "RightShift",
                                  "LeftControl",
                                  "RightControl",
                                  "LeftAlt",
                                  "RightAlt",
                                  "UpArrow",
                                  "DownArrow",
                                  "LeftArrow",
                                  "RightArrow",
                                  "Alpha0",
                                  "Alpha1",
                                  "Alpha2",
                                  "Alpha3",
                                  "Alpha4",
                                  "Alpha5",
                                  "Alpha6",
                                  "Alpha7",
                                  "Alpha8",
                                  "Alpha9",
                                  "A",
                                  "B",
                                  "C",
                                  "D",
                                  "E",
                                  "F",
                                  "G",
                                  "H",
                                  "I",
                                  "J",
                                  "K",
                                  "L",
                                  "M",
                                  "N",
                                  "O",
                                  "P",
                                  "Q",
                                  "R",
                                  "S",
                                  "T",
                                  "U",
                                  "V",
                                  "W",
                                  "X",
                                  "Y",
                                  "Z",
                                  "F1",
                                  "F2",
                                  "F3",
                                  "F4",
                                  "F5",
                                  "F6",
                                  "F7",
                                  "F8",
                                  "F9",
                                  "F10",
                                  "F11",
                                  "F12"};
static_assert(std::size(k_KeyNames) == static_cast<size_t>(KeyCode::Count));

} // namespace

// The match is exact and case-sensitive. The search starts at 1 because "None" gives KeyCode::None
// by falling through, the same as an unknown name.
KeyCode KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(k_KeyNames); ++i)
        if (name == k_KeyNames[i])
            return static_cast<KeyCode>(i);
    return KeyCode::None;
}

void InputState::BeginFrame() {
    for (Button& b : m_MouseButtons)
        b.down = b.up = false;
    for (Button& k : m_Keys)
        k.down = k.up = false;
    m_Scroll = 0.0f;
    // Finished touches stay listed until here, so game code sees their last phase for one frame.
    // They must go before the loop below, which would turn them into stationary touches that never
    // end.
    std::erase_if(m_Touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

// Only a change of state sets down or up, so a repeated press is ignored. A press and release
// within one frame leave held false but both down and up true, so a quick click is still seen.
void InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= static_cast<int>(m_MouseButtons.size()))
        return;
    Button& b = m_MouseButtons[static_cast<size_t>(button)];
    if (b.held == down)
        return;
    b.held = down;
    (down ? b.down : b.up) = true;
}

void InputState::SetKey(KeyCode key, bool down) {
    Button& k = m_Keys[Index(key)];
    if (k.held == down)
        return;
    k.held = down;
    (down ? k.down : k.up) = true;
}

// The pointer leads into m_Touches, so it is good only until a touch is added or erased.
Touch* InputState::FindTouch(int fingerId) {
    auto it = std::find_if(m_Touches.begin(), m_Touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == m_Touches.end() ? nullptr : &*it;
}

// A finger id already in the list restarts its entry instead of adding a second one, which keeps
// ids unique for FindTouch.
void InputState::TouchBegan(int fingerId, const Vector2& position) {
    Touch* t = FindTouch(fingerId);
    if (!t)
        t = &m_Touches.emplace_back();
    *t = Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began};
    // A size of 1 means this is the sole touch, so a second finger does not press the button again
    // or pull the mouse away. Touches that ended this frame still count.
    if (simulateMouseWithTouches && m_Touches.size() == 1) {
        m_MousePosition = position;
        SetMouseButton(0, true);
    }
}

void InputState::TouchMoved(int fingerId, const Vector2& position) {
    Touch* t = FindTouch(fingerId);
    if (!t)
        return;
    // Movement adds up over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8,
    // not 5.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that starts and moves in the same frame keeps reading as Began, so its start is not
    // missed.
    if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
    if (simulateMouseWithTouches && &m_Touches.front() == t)
        m_MousePosition = position;
}

void InputState::TouchEnded(int fingerId, const Vector2& position, bool cancelled) {
    Touch* t = FindTouch(fingerId);
    if (!t)
        return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    // Only the front touch acts as the mouse; lifting another finger leaves the button held. If
    // the button is not held, SetMouseButton ignores the release.
    if (simulateMouseWithTouches && &m_Touches.front() == t) {
        m_MousePosition = position;
        SetMouseButton(0, false);
    }
}

// Touches that had already ended keep that phase; the others become cancelled, and the next
// BeginFrame removes both. Going through the setters gives held keys and buttons an ordinary up
// flag, and leaves those not held untouched.
void InputState::LoseFocus() {
    for (Touch& t : m_Touches)
        if (t.phase != TouchPhase::Ended)
            t.phase = TouchPhase::Canceled;
    for (int button = 0; button < static_cast<int>(m_MouseButtons.size()); ++button)
        SetMouseButton(button, false);
    for (size_t key = 0; key < m_Keys.size(); ++key)
        SetKey(static_cast<KeyCode>(key), false);
}

bool InputState::anyKey() const {
    auto held = [](const Button& b) { return b.held; };
    return std::any_of(m_Keys.begin(), m_Keys.end(), held) ||
           std::any_of(m_MouseButtons.begin(), m_MouseButtons.end(), held);
}

// Replaces the whole object, so the mouse counts as present again and simulateMouseWithTouches
// returns to true, besides the keys and touches being reset.
void InputState::Clear() {
    *this = InputState{};
}

// The bound 3 is the size of m_MouseButtons and must change with it. A button outside the range
// reads as false.
bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && m_MouseButtons[static_cast<size_t>(button)].held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && m_MouseButtons[static_cast<size_t>(button)].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && m_MouseButtons[static_cast<size_t>(button)].up;
}

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
InputState& Input::state() {
    static InputState state;
    return state;
}

float Input::GetAxis(std::string_view name) {
    return name == "Mouse ScrollWheel" ? state().scroll() : 0.0f;
}

// The index is a place in the list, from 0 to touchCount() - 1, not a finger id. The reference
// lasts until the list changes.
const Touch& Input::GetTouch(int index) {
    const auto& touches = state().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw IndexOutOfRangeError("Index out of bounds.");
    return touches[static_cast<size_t>(index)];
}

} // namespace hf
