#include "engine/input/InputTimeline.h"

#include "engine/assets/DataFile.h"
#include "engine/assets/LoadError.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

using json = nlohmann::json;
using Kind = InputTimeline::Kind;

constexpr double k_DragStep = 1.0 / 60.0;

struct KindName {
    const char* name;
    Kind kind;
};
constexpr KindName k_Kinds[] = {
    {"mouseMove", Kind::MouseMove}, {"mouseDown", Kind::MouseDown},       {"mouseUp", Kind::MouseUp},
    {"scroll", Kind::Scroll},       {"mousePresent", Kind::MousePresent}, {"keyDown", Kind::KeyDown},
    {"keyUp", Kind::KeyUp},         {"touchBegin", Kind::TouchBegin},     {"touchMove", Kind::TouchMove},
    {"touchEnd", Kind::TouchEnd},   {"touchCancel", Kind::TouchCancel},
};

class EntryReader {
public:
    EntryReader(const json& j, const std::string& source, size_t index)
        : m_J(j), m_Source(source), m_Index(index) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw LoadError(m_Source, "entry " + std::to_string(m_Index) + ": " + problem);
    }
    const json& Require(const char* key) const {
        if (!m_J.contains(key))
            Fail(std::string("needs \"") + key + "\"");
        return m_J.at(key);
    }
    double Number(const char* key) const {
        const json& v = Require(key);
        if (!v.is_number())
            Fail(std::string("\"") + key + "\" must be a number");
        return v.get<double>();
    }
    int Integer(const char* key) const {
        const json& v = Require(key);
        if (!v.is_number_integer())
            Fail(std::string("\"") + key + "\" must be an integer");
        return v.get<int>();
    }
    Vector2 Position(const char* key) const {
        const json& v = Require(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(std::string("\"") + key + "\" must be [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    bool Has(const char* key) const { return m_J.contains(key); }

private:
    const json& m_J;
    const std::string& m_Source;
    size_t m_Index;
};

void AddDrag(const EntryReader& r, double t, std::vector<InputTimeline::Entry>& out) {
    const bool touch = r.Has("finger");
    const int id = touch ? r.Integer("finger") : r.Integer("button");
    const Vector2 from = r.Position("from");
    const Vector2 to = r.Position("to");
    const double duration = r.Number("duration");
    if (duration < 0.0)
        r.Fail("\"duration\" must not be negative");
    const int steps = std::max(1, static_cast<int>(std::ceil(duration / k_DragStep - 1e-9)));
    auto add = [&](double time, Kind kind, const Vector2& p) {
        out.push_back({time, kind, id, KeyCode::None, p, true, 0.0f});
    };
    add(t, touch ? Kind::TouchBegin : Kind::MouseDown, from);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        add(t + duration * f, touch ? Kind::TouchMove : Kind::MouseMove, glm::mix(from, to, f));
    }
    add(t + duration, touch ? Kind::TouchEnd : Kind::MouseUp, to);
}

} // namespace

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
    return Parse(DataFile::ReadJson(file, file.string()), file.string());
}

InputTimeline InputTimeline::Parse(const json& list, const std::string& source) {
    if (!list.is_array())
        throw LoadError(source, "an input timeline is a list of events");
    InputTimeline timeline;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        EntryReader r(j, source, i);
        if (!j.is_object())
            r.Fail("an event is an object");
        const double t = r.Number("t");
        if (t < 0.0)
            r.Fail("\"t\" must not be negative");
        const json& type = r.Require("type");
        const std::string name = type.is_string() ? type.get<std::string>() : type.dump();
        if (name == "drag") {
            AddDrag(r, t, timeline.m_Entries);
            continue;
        }
        const auto* found = std::find_if(std::begin(k_Kinds), std::end(k_Kinds),
                                         [&](const KindName& k) { return name == k.name; });
        if (found == std::end(k_Kinds))
            r.Fail("unknown event type " + name);
        Entry e;
        e.time = t;
        e.kind = found->kind;
        switch (e.kind) {
        case Kind::MouseMove:
            e.position = r.Position("position");
            e.hasPosition = true;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            e.id = r.Integer("button");
            if (e.id < 0 || e.id > 2)
                r.Fail("\"button\" must be 0, 1 or 2");
            if ((e.hasPosition = r.Has("position")))
                e.position = r.Position("position");
            break;
        case Kind::Scroll:
            e.value = static_cast<float>(r.Number("delta"));
            break;
        case Kind::MousePresent: {
            const json& v = r.Require("present");
            if (!v.is_boolean())
                r.Fail("\"present\" must be true or false");
            e.value = v.get<bool>() ? 1.0f : 0.0f;
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const json& v = r.Require("key");
            e.key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : KeyCode::None;
            if (e.key == KeyCode::None)
                r.Fail("unknown key " + v.dump());
            break;
        }
        default: // touches
            e.id = r.Integer("finger");
            e.position = r.Position("position");
            e.hasPosition = true;
            break;
        }
        timeline.m_Entries.push_back(e);
    }
    std::stable_sort(timeline.m_Entries.begin(), timeline.m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return timeline;
}

void InputTimeline::Feed(InputState& state, double time) {
    // A hair of tolerance so an event at t = n/60 lands in frame n despite rounding.
    while (m_Next < m_Entries.size() && m_Entries[m_Next].time <= time + 1e-6)
        Apply(m_Entries[m_Next++], state);
}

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
    }
}

} // namespace hf
