#pragma once

#include "engine/core/Math.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <queue>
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
// (ties keep file order), each in the first frame whose time has reached it. Every
// number has a range (see the limits below); other fields are errors.
class InputTimeline : public IInputSource {
public:
    static constexpr double k_MaxTime = 24.0 * 60.0 * 60.0;
    static constexpr double k_MaxDragDuration = 60.0 * 60.0;
    static constexpr int k_MaxFingers = 10;
    static constexpr double k_MaxCoordinate = 1.0e6; // pixels either side of the origin
    static constexpr double k_MaxScroll = 1000.0;    // wheel steps in one event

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
        TouchCancel,
        Drag
    };

    struct Entry {
        double time = 0.0;
        size_t index = 0; // place in the file, which breaks ties in time
        Kind kind = Kind::MouseMove;
        int id = 0; // mouse button or finger id
        KeyCode key = KeyCode::None;
        Vector2 position{0.0f}; // a drag's start
        bool hasPosition = false;
        float value = 0.0f; // wheel steps, or presence as 0 / 1
        // A drag's end, length, and whether a finger (not a mouse button) drags.
        Vector2 to{0.0f};
        double duration = 0.0;
        bool touch = false;
    };

    // LoadError naming the file, the entry and the field when the file is missing or malformed.
    static InputTimeline Load(const std::filesystem::path& file);
    // `source` names the data in error messages.
    static InputTimeline Parse(const nlohmann::json& list, const std::string& source);

    void Feed(InputState& state, double time) override;

    bool finished() const { return m_Next >= m_Entries.size() && m_Drags.empty(); }

private:
    // The next step of a drag in progress: steps 1..n move, n + 1 releases. Drags are
    // stepped as they play, so a long drag costs no memory up front.
    struct DragStep {
        double time;
        size_t index;
        size_t entry;
        int step;
        bool operator>(const DragStep& o) const { return time != o.time ? time > o.time : index > o.index; }
    };

    static void Apply(const Entry& entry, InputState& state);
    void StartDrag(size_t entry, InputState& state);
    void StepDrag(InputState& state);
    void ScheduleDragStep(size_t entry, int step);

    std::vector<Entry> m_Entries;
    size_t m_Next = 0;
    std::priority_queue<DragStep, std::vector<DragStep>, std::greater<>> m_Drags;
};

} // namespace hf
