#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace hf {

// Facts of a run for the --report file: timed events ("spawn", "levelState", ...) and
// the final state. Recording is off unless a report was asked for, so normal play pays
// nothing for it. A long run keeps its first and its latest events and counts the ones
// between, so the recording stays bounded.
class RunRecorder {
public:
    static void Start();
    // Ends the recording and forgets it.
    static void Stop();
    static bool isRecording();

    // Adds {"t": <game time>, "type": type, ...fields}.
    static void Record(const std::string& type, nlohmann::json fields = nlohmann::json::object());
    static void SetFinal(const std::string& key, nlohmann::json value);

    // The kept events, oldest first, and the number recorded but not kept.
    static nlohmann::json events();
    static size_t droppedEvents();
    static const nlohmann::json& final();
};

} // namespace hf
