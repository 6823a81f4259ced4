#include "app/GameRunner.h"

#include "app/WindowLoop.h"
#include "demo/DemoTypes.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Random.h"
#include "engine/core/RunRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/DataFolder.h"
#include "framework/FrameworkTypes.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>

namespace hf {

void RegisterGameTypes() {
    RegisterRenderTypes();
    RegisterFrameworkTypes();
    RegisterDemoTypes();
}

GameRunner::GameRunner(RunOptions options) : m_Options(std::move(options)) {}

int GameRunner::Run() {
    RegisterGameTypes();
    Log::SetConsoleLevel(m_Options.logLevel);
    Log::Clear();

    std::unique_ptr<Window> window;
    if (!m_Options.headless && !(window = Window::Open({})))
        Log::Info("No display: running headless.");
    if (!window) {
        Screen::Set(1280, 720);
        if (!m_Options.screenshotFile.empty())
            Log::Warning("--screenshot needs a window; no screenshot is taken.");
    }

    // A run without a seed still reports the one it used, so it can be replayed.
    const std::uint64_t seed = m_Options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) &
        0xFFFFFFFFu);

    EngineConfig config;
    config.assetsRoot = m_Options.assetsDir;
    config.headless = window == nullptr;
    config.seed = seed;
    config.dataDir = m_Options.dataDir.empty() ? DataFolder::Default() : m_Options.dataDir;

    RunRecorder::Start();
    std::string sceneName;
    std::int64_t frames = 0;
    try {
        std::optional<InputTimeline> timeline;
        if (!m_Options.inputFile.empty())
            timeline = InputTimeline::Load(m_Options.inputFile);
        Engine engine(config);
        InputSystem& input = engine.AddSystem<InputSystem>();
        if (window)
            input.AddSource(*window);
        if (timeline)
            input.AddSource(*timeline);
        RenderSettings renderSettings;
        renderSettings.assetsRoot = config.assetsRoot;
        RenderSystem& render = engine.AddSystem<RenderSystem>(window.get(), renderSettings);
        sceneName = m_Options.scene.empty() ? engine.project().startScene() : m_Options.scene;
        engine.scenes().LoadSceneNow(sceneName);

        if (window) {
            frames = RunWindowLoop(engine, *window, render, {m_Options.seconds, m_Options.frames},
                                   m_Options.screenshotFile);
        } else {
            const double seconds =
                m_Options.seconds.value_or(m_Options.frames ? 0.0 : k_DefaultHeadlessSeconds);
            const std::int64_t total = m_Options.frames.value_or(
                static_cast<std::int64_t>(std::llround(seconds / config.frameDelta)));
            for (; frames < total && !engine.quitRequested(); ++frames)
                engine.Frame(config.frameDelta);
        }
        BuildReport(engine.scenes().activeSceneName(), frames, engine.time().time, seed);
    } catch (const LoadError& error) {
        std::cerr << "holdfast: " << error.what() << "\n";
        RunRecorder::Stop();
        return 2;
    }
    RunRecorder::Stop();
    return WriteReport() ? 0 : 1;
}

void GameRunner::BuildReport(const std::string& scene, std::int64_t frames, double seconds,
                             std::uint64_t seed) {
    nlohmann::json log = nlohmann::json::array();
    for (const LogEntry& entry : Log::entries())
        log.push_back({{"t", entry.time}, {"level", Log::LevelName(entry.level)}, {"text", entry.text}});
    m_Report = {{"scene", scene},
                {"frames", frames},
                {"seconds", seconds},
                {"seed", seed},
                {"log", log},
                {"events", RunRecorder::events()},
                {"final", RunRecorder::final()}};
}

bool GameRunner::WriteReport() const {
    if (m_Options.reportFile.empty())
        return true;
    const std::string text = m_Report.dump(2) + "\n";
    if (m_Options.reportFile == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream out(m_Options.reportFile);
    out << text;
    if (!out) {
        std::cerr << "holdfast: " << m_Options.reportFile << ": cannot write the report\n";
        return false;
    }
    return true;
}

} // namespace hf
