#pragma once

#include "app/RunOptions.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace hf {

class Engine;
class Scene;

// Starts the engine on a scene, runs it for the asked length and writes the report.
class GameRunner {
public:
    explicit GameRunner(RunOptions options);

    // The process exit code: 0 on success; 1 when the report cannot be written at the end;
    // 2 when the scene or a file cannot be loaded or the report's place cannot be written;
    // 128 + the signal's number when SIGINT or SIGTERM stopped the run (its report written).
    int Run();

    // The report of the last run, in the shape of the --report file.
    const nlohmann::json& report() const { return m_Report; }

private:
    void BuildReport(const std::string& scene, std::int64_t frames, double seconds, std::uint64_t seed);
    // Fixed-length frames until the asked length, a quit or a stop signal; returns the frames run.
    std::int64_t RunHeadlessLoop(Engine& engine, const std::function<void()>& beforeFrame) const;
    // Once, the first frame the level is in Building.
    void StartWavesWhenBuilding();
    void RecordFinalLevelFacts(Scene& scene);
    // The project's advertising settings with the command line's over them.
    AdsConfig AdsConfigFor(const Engine& engine) const;

    RunOptions m_Options;
    nlohmann::json m_Report;
    bool m_WavesStarted = false;
};

// Registers every component and asset type of the game with the type registry.
void RegisterGameTypes();

} // namespace hf
