#pragma once

#include "engine/core/Math.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace hf {

// A scripted player: timed mouse, key and touch events replayed into the input state,
// so headless runs and tests drive the game exactly as a person at the device would.
//
// The file is a JSON list; each entry has "t" (seconds since start-up) and "type":
//   mouseMove {position}, mouseDown / mouseUp {button, position?}, scroll {delta},
//   mousePresent {present}, keyDown / keyUp {key: "Escape", "Alpha1", "W", ...},
//   touchBegin / touchMove / touchEnd / touchCancel {finger, position},
//   drag {button | finger, from, to, duration}: press at t, move every 1/60 s, release.
// Positions are pixels with the origin at the bottom-left. Entries apply in time order
// (ties keep file order), each in the first frame whose time has reached it.
class InputTimeline : public IInputSource {
public:
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        MousePresent,
        KeyDown,
        KeyUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel
    };

    struct Entry {
        double time = 0.0;
        Kind kind = Kind::MouseMove;
        int id = 0; // mouse button or finger id
        KeyCode key = KeyCode::None;
        Vector2 position{0.0f};
        bool hasPosition = false;
        float value = 0.0f; // wheel steps, or presence as 0 / 1
    };

    // LoadError naming the file and the entry when the file is missing or malformed.
    static InputTimeline Load(const std::filesystem::path& file);
    // `source` names the data in error messages.
    static InputTimeline Parse(const nlohmann::json& list, const std::string& source);

    void Feed(InputState& state, double time) override;

    const std::vector<Entry>& entries() const { return m_Entries; }
    bool finished() const { return m_Next >= m_Entries.size(); }

private:
    static void Apply(const Entry& entry, InputState& state);

    std::vector<Entry> m_Entries;
    size_t m_Next = 0;
};

} // namespace hf
