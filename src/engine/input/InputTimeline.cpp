/*
 * Reads a JSON list of input events, checks it strictly and replays it into an InputState. Parse
 * turns each element into an Entry through EntryReader, whose failures throw a LoadError naming
 * the entry, and then sorts the entries by time. Feed merges two time-ordered streams, the sorted
 * entries and a heap of pending drag steps, and applies the earlier one until nothing more is due.
 * A drag has one step in the heap at a time, and each move schedules the next. Progress only goes
 * forward, so a timeline plays once.
 */
#include "engine/input/InputTimeline.h"

#include "engine/assets/DataFile.h"
#include "engine/assets/LoadError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hf {
namespace {

using json = nlohmann::json;
using Kind = InputTimeline::Kind;

constexpr double k_DragStep = 1.0 / 60.0;

// Each event type with the fields it may carry besides "t" and "type".
struct EventType {
    const char* name;
    Kind kind;
    // Unused slots are null, so a search must test the pointer before comparing. The size 5 fits a
    // drag, the type with the most fields.
    std::array<const char*, 5> fields;
};
constexpr EventType k_Types[] = {
    {"mouseMove", Kind::MouseMove, {"position"}},
    {"mouseDown", Kind::MouseDown, {"button", "position"}},
    {"mouseUp", Kind::MouseUp, {"button", "position"}},
    {"scroll", Kind::Scroll, {"delta"}},
    {"mousePresent", Kind::MousePresent, {"present"}},
    {"keyDown", Kind::KeyDown, {"key"}},
    {"keyUp", Kind::KeyUp, {"key"}},
    {"touchBegin", Kind::TouchBegin, {"finger", "position"}},
    {"touchMove", Kind::TouchMove, {"finger", "position"}},
    {"touchEnd", Kind::TouchEnd, {"finger", "position"}},
    {"touchCancel", Kind::TouchCancel, {"finger", "position"}},
    {"drag", Kind::Drag, {"button", "finger", "from", "to", "duration"}},
};

// Used for limits in error messages: a stream prints 86400 as "86400", where std::to_string would
// give "86400.000000".
std::string Number(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Checked access to the fields of one entry. It keeps references to the JSON and the source name,
// so it must not outlive them.
class EntryReader {
public:
    EntryReader(const json& j, const std::string& source, size_t index)
        : m_J(j), m_Source(source), m_Index(index) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw LoadError(m_Source, "entry " + std::to_string(m_Index) + ": " + problem);
    }
    [[noreturn]] void Fail(const char* key, const std::string& problem) const {
        Fail(std::string("field '") + key + "': " + problem);
    }
    bool Has(const char* key) const { return m_J.contains(key); }
    const json& Require(const char* key) const {
        if (!Has(key))
            Fail(std::string("needs \"") + key + "\"");
        return m_J.at(key);
    }
    // Catches slips that would otherwise pass unnoticed, such as "pos" on a mouseDown, where the
    // position is optional and its absence is no error.
    void RejectUnknownFields(const EventType& type) const {
        for (const auto& item : m_J.items()) {
            const std::string& key = item.key();
            const bool known = key == "t" || key == "type" ||
                               std::any_of(type.fields.begin(), type.fields.end(),
                                           [&](const char* f) { return f && key == f; });
            if (!known)
                Fail("unknown field '" + key + "' for a " + type.name + " event");
        }
    }
    double Real(const char* key, double lo, double hi) const {
        const json& v = Require(key);
        // A value that is not a number becomes NaN, which fails the range test below and so gets
        // the same message as a number out of range.
        const double d = v.is_number() ? v.get<double>() : NAN;
        if (!(d >= lo && d <= hi)) // also false for NaN
            Fail(key, "must be a number from " + Number(lo) + " to " + Number(hi));
        return d;
    }
    // Range-checked before narrowing, so 4294967296 is not read as 0.
    int Integer(const char* key, int lo, int hi) const {
        const json& v = Require(key);
        std::int64_t value = std::int64_t{lo} - 1; // out of range unless read below
        // Unsigned comes first because is_number_integer is true for unsigned values too. The
        // clamp to INT64_MAX keeps a huge value from turning negative in the cast; it stays above
        // hi and is refused. A fraction such as 1.5 matches neither branch and keeps the
        // out-of-range start value.
        if (v.is_number_unsigned())
            value = static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT64_MAX));
        else if (v.is_number_integer())
            value = v.get<std::int64_t>();
        if (value < lo || value > hi)
            Fail(key, "must be an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(value);
    }
    Vector2 Position(const char* key) const {
        const json& v = Require(key);
        const auto coordinate = [](const json& c) {
            return c.is_number() && std::abs(c.get<double>()) <= InputTimeline::k_MaxCoordinate;
        };
        // The array and size tests must come before v[0] and v[1], since indexing a const array
        // past its end is undefined.
        if (!v.is_array() || v.size() != 2 || !coordinate(v[0]) || !coordinate(v[1]))
            Fail(key, "must be [x, y] with each within " + Number(InputTimeline::k_MaxCoordinate) +
                          " pixels of 0");
        return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    }

private:
    const json& m_J;
    const std::string& m_Source;
    size_t m_Index;
};

const EventType& TypeOf(const EntryReader& r, const json& type) {
    const std::string name = type.is_string() ? type.get<std::string>() : DataFile::Describe(type);
    const auto* found = std::find_if(std::begin(k_Types), std::end(k_Types),
                                     [&](const EventType& k) { return name == k.name; });
    if (found == std::end(k_Types))
        r.Fail("type", "unknown event type " + name);
    return *found;
}

// The presence of "finger" decides the kind of drag. With neither field given, reading "button"
// fails and reports it as needed.
void ReadDrag(const EntryReader& r, InputTimeline::Entry& e) {
    e.touch = r.Has("finger");
    if (e.touch && r.Has("button"))
        r.Fail("a drag has a \"button\" or a \"finger\", not both");
    e.id = e.touch ? r.Integer("finger", 0, InputTimeline::k_MaxFingers - 1) : r.Integer("button", 0, 2);
    e.position = r.Position("from");
    e.hasPosition = true;
    e.to = r.Position("to");
    e.duration = r.Real("duration", 0.0, InputTimeline::k_MaxDragDuration);
}

InputTimeline::Entry ReadEntry(const EntryReader& r, size_t index) {
    // The type is read first because it decides which other fields are allowed.
    const EventType& type = TypeOf(r, r.Require("type"));
    r.RejectUnknownFields(type);
    InputTimeline::Entry e;
    e.time = r.Real("t", 0.0, InputTimeline::k_MaxTime);
    e.index = index;
    e.kind = type.kind;
    switch (e.kind) {
    case Kind::MouseMove:
        e.position = r.Position("position");
        e.hasPosition = true;
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        e.id = r.Integer("button", 0, 2);
        // The assignment inside the condition is intended: it records whether a position was
        // given. Without one, the button acts wherever the mouse already is.
        if ((e.hasPosition = r.Has("position")))
            e.position = r.Position("position");
        break;
    case Kind::Scroll:
        e.value =
            static_cast<float>(r.Real("delta", -InputTimeline::k_MaxScroll, InputTimeline::k_MaxScroll));
        break;
    case Kind::MousePresent: {
        const json& v = r.Require("present");
        if (!v.is_boolean())
            r.Fail("present", "must be true or false");
        e.value = v.get<bool>() ? 1.0f : 0.0f;
        break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const json& v = r.Require("key");
        // The name "None" also maps to KeyCode::None, so it is refused like an unknown key.
        e.key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : KeyCode::None;
        if (e.key == KeyCode::None)
            r.Fail("key", "unknown key " + DataFile::Describe(v));
        break;
    }
    case Kind::Drag:
        ReadDrag(r, e);
        break;
    // A new Kind needs its own case above, or it would be read as a touch.
    default: // touches
        e.id = r.Integer("finger", 0, InputTimeline::k_MaxFingers - 1);
        e.position = r.Position("position");
        e.hasPosition = true;
        break;
    }
    return e;
}

// The number of moves, rounded up to whole steps: 0.02 s is 1.2 steps and gives 2. The 1e-9 keeps
// rounding noise from adding a step to an exact multiple, so 0.05 s gives 3. The minimum of 1 lets
// a drag of no duration still move to its end before the release.
int DragSteps(const InputTimeline::Entry& drag) {
    return std::max(1, static_cast<int>(std::ceil(drag.duration / k_DragStep - 1e-9)));
}

// Spreads the steps evenly over the duration. A drag at t = 1 lasting 0.02 s moves at 1.01 and
// 1.02, and its release, step 3, is also at 1.02.
double DragStepTime(const InputTimeline::Entry& drag, int step, int steps) {
    if (step > steps)
        return drag.time + drag.duration;
    return drag.time + drag.duration * (static_cast<float>(step) / static_cast<float>(steps));
}

} // namespace

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
    return Parse(DataFile::ReadJson(file, file.string()), file.string());
}

InputTimeline InputTimeline::Parse(const json& list, const std::string& source) {
    if (!list.is_array())
        throw LoadError(source, "an input timeline is a list of events");
    InputTimeline timeline;
    timeline.m_Entries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Made before the object check so that a failure there can name the entry.
        const EntryReader r(list[i], source, i);
        if (!list[i].is_object())
            r.Fail("an event is an object");
        timeline.m_Entries.push_back(ReadEntry(r, i));
    }
    // The stable sort keeps file order among equal times. From here on m_Next counts sorted
    // places, while Entry::index still holds the place in the file.
    std::stable_sort(timeline.m_Entries.begin(), timeline.m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return timeline;
}

void InputTimeline::Feed(InputState& state, double time) {
    // A hair of tolerance so an event at t = n/60 lands in frame n despite rounding.
    const double until = time + 1e-6;
    // Loops because one call may cover much time: after a long frame, several steps of a drag, or
    // its press, moves and release together, are applied in order.
    for (;;) {
        const bool entryDue = m_Next < m_Entries.size() && m_Entries[m_Next].time <= until;
        const bool stepDue = !m_Drags.empty() && m_Drags.top().time <= until;
        if (!entryDue && !stepDue)
            return;
        const Entry* next = entryDue ? &m_Entries[m_Next] : nullptr;
        // At equal times the lower file index goes first, so a step of a drag listed at 0 comes
        // before a key event listed at 1. An entry that starts a drag is consumed before its steps
        // exist, so the two never compete.
        if (stepDue && (!next || m_Drags.top().time < next->time ||
                        (m_Drags.top().time == next->time && m_Drags.top().index < next->index))) {
            StepDrag(state);
        } else if (next->kind == Kind::Drag) {
            StartDrag(m_Next++, state);
        } else {
            Apply(*next, state);
            ++m_Next;
        }
    }
}

// Applies a copy of the entry turned into a press. Its position is the drag's start and ReadDrag
// set hasPosition, so a mouse drag puts the cursor there as it presses.
void InputTimeline::StartDrag(size_t entry, InputState& state) {
    const Entry& drag = m_Entries[entry];
    Entry press = drag;
    press.kind = drag.touch ? Kind::TouchBegin : Kind::MouseDown;
    Apply(press, state);
    ScheduleDragStep(entry, 1);
}

void InputTimeline::ScheduleDragStep(size_t entry, int step) {
    const Entry& drag = m_Entries[entry];
    // Holds the entry's index in m_Entries for lookup and its file index for ties. The
    // greater-than ordering keeps the earliest step on top of the heap.
    m_Drags.push({DragStepTime(drag, step, DragSteps(drag)), drag.index, entry, step});
}

void InputTimeline::StepDrag(InputState& state) {
    // Copied, because pop destroys the element that top refers to.
    const DragStep next = m_Drags.top();
    m_Drags.pop();
    const Entry& drag = m_Entries[next.entry];
    const int steps = DragSteps(drag);
    Entry e = drag;
    // The step after the last move releases at the end point and schedules nothing, which finishes
    // the drag.
    if (next.step > steps) {
        e.kind = drag.touch ? Kind::TouchEnd : Kind::MouseUp;
        e.position = drag.to;
        Apply(e, state);
        return;
    }
    // The fraction of the way covered. From x = 0 to 100 in 3 steps, the moves land near 33.3 and
    // 66.7 and then at 100.
    const float f = static_cast<float>(next.step) / static_cast<float>(steps);
    e.kind = drag.touch ? Kind::TouchMove : Kind::MouseMove;
    e.position = glm::mix(drag.position, drag.to, f);
    Apply(e, state);
    // Scheduled only after this step is applied, so the release cannot overtake the last move
    // although both have the same time.
    ScheduleDragStep(next.entry, next.step + 1);
}

// Uses the same InputState setters as any other source, so scripted touches also act as the mouse
// when that simulation is on.
void InputTimeline::Apply(const Entry& e, InputState& state) {
    switch (e.kind) {
    case Kind::MouseMove:
        state.SetMousePosition(e.position);
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        if (e.hasPosition)
            state.SetMousePosition(e.position);
        state.SetMouseButton(e.id, e.kind == Kind::MouseDown);
        break;
    case Kind::Scroll:
        state.AddScroll(e.value);
        break;
    case Kind::MousePresent:
        // ReadEntry stored the flag as exactly 0 or 1, so comparing with zero is exact.
        state.SetMousePresent(e.value != 0.0f);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        state.SetKey(e.key, e.kind == Kind::KeyDown);
        break;
    case Kind::TouchBegin:
        state.TouchBegan(e.id, e.position);
        break;
    case Kind::TouchMove:
        state.TouchMoved(e.id, e.position);
        break;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        state.TouchEnded(e.id, e.position, e.kind == Kind::TouchCancel);
        break;
    case Kind::Drag: // started by Feed, never applied whole
        break;
    }
}

} // namespace hf
