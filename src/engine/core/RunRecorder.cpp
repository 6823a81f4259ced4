/*
 * Collects a run's events and final values as JSON in one static state. Start and Stop each
 * replace that state whole, so results have to be read before either is called; while recording is
 * off, Record and SetFinal change nothing.
 */
#include "engine/core/RunRecorder.h"

#include "engine/core/BoundedList.h"
#include "engine/core/Time.h"

namespace hf {
namespace {

// A whole level keeps every event with room to spare; a run that goes on for hours keeps
// how it began and how it ended.
constexpr size_t k_KeptFirstEvents = 5000;
constexpr size_t k_KeptLatestEvents = 5000;

struct Recording {
    bool on = false;
    BoundedList<nlohmann::json> events{k_KeptFirstEvents, k_KeptLatestEvents};
    // Starts as an object, so a run that sets nothing reports {} and not null.
    nlohmann::json final = nlohmann::json::object();
};

Recording& State() {
    static Recording recording;
    return recording;
}

} // namespace

void RunRecorder::Start() {
    State() = Recording{};
    State().on = true;
}

void RunRecorder::Stop() {
    State() = Recording{};
}
bool RunRecorder::isRecording() {
    return State().on;
}

void RunRecorder::Record(const std::string& type, nlohmann::json fields) {
    if (!State().on)
        return;
    nlohmann::json event = {{"t", Time::Get().time}, {"type", type}};
    // Copied in last, so a field named "t" or "type" replaces the built-in value.
    for (auto& [key, value] : fields.items())
        event[key] = std::move(value);
    State().events.Add(std::move(event));
}

void RunRecorder::SetFinal(const std::string& key, nlohmann::json value) {
    if (State().on)
        State().final[key] = std::move(value);
}

nlohmann::json RunRecorder::events() {
    nlohmann::json out = nlohmann::json::array();
    State().events.ForEach([&](const nlohmann::json& event) { out.push_back(event); });
    return out;
}
size_t RunRecorder::droppedEvents() {
    return State().events.dropped();
}
// Refers to the live state, which Start and Stop empty, whereas events() returns a copy.
const nlohmann::json& RunRecorder::final() {
    return State().final;
}

} // namespace hf
