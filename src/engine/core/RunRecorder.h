#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace hf {

// Facts of a run for the --report file: timed events ("spawn", "levelState", ...) and
// the final state. Recording is off unless a report was asked for, so normal play pays
// nothing for it.
class RunRecorder {
public:
    static void Start();
    static void Stop();
    static bool isRecording();

    // Adds {"t": <game time>, "type": type, ...fields}.
    static void Record(const std::string& type, nlohmann::json fields = nlohmann::json::object());
    static void SetFinal(const std::string& key, nlohmann::json value);

    static const nlohmann::json& events();
    static const nlohmann::json& final();
};

} // namespace hf
