#include "engine/core/RunRecorder.h"

#include "engine/core/Time.h"

namespace hf {
namespace {

struct Recording {
    bool on = false;
    nlohmann::json events = nlohmann::json::array();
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
    State().on = false;
}
bool RunRecorder::isRecording() {
    return State().on;
}

void RunRecorder::Record(const std::string& type, nlohmann::json fields) {
    if (!State().on)
        return;
    nlohmann::json event = {{"t", Time::Get().time}, {"type", type}};
    for (auto& [key, value] : fields.items())
        event[key] = std::move(value);
    State().events.push_back(std::move(event));
}

void RunRecorder::SetFinal(const std::string& key, nlohmann::json value) {
    if (State().on)
        State().final[key] = std::move(value);
}

const nlohmann::json& RunRecorder::events() {
    return State().events;
}
const nlohmann::json& RunRecorder::final() {
    return State().final;
}

} // namespace hf
