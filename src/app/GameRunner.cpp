/*
 * Runs one game session from start to exit code. Run registers the types, opens the report file
 * and the window, builds the engine with its systems, loads a scene and hands over to the window
 * loop or the headless loop. Both loops are given the same hook, which plays the build plan and
 * starts the waves. Afterwards the final facts go to RunRecorder, and BuildReport gathers them
 * into m_Report. The exit code is 0, 1 for a failed report write, 2 for a setup or load failure,
 * or 128 plus the signal.
 */
#include "app/GameRunner.h"

#include "ads/AdsTypes.h"
#include "app/BuildPlanPlayer.h"
#include "app/ReportFile.h"
#include "app/UiOverlay.h"
#include "app/WindowLoop.h"
#include "demo/DemoTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/assets/LoadError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Random.h"
#include "engine/core/RunRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdsService.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/WebBrowser.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/action/AttackCredit.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameManager.h"
#include "game/towers/Tower.h"
#include "shop/ShopTypes.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <iostream>

namespace hf {

void RegisterGameTypes() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterFrameworkTypes();
    RegisterDemoTypes();
    RegisterGameRulesTypes();
    RegisterShopTypes();
    RegisterAdsTypes();
}

// Values from the command line win over those in the project settings; a flag that was not given
// leaves the setting alone.
AdsConfig GameRunner::AdsConfigFor(const Engine& engine) const {
    AdsConfig ads = AdsConfig::FromSettings(engine.project(), "project.json");
    if (m_Options.adsMode)
        ads.mode = *m_Options.adsMode;
    if (m_Options.adsSeconds)
        ads.videoSeconds = *m_Options.adsSeconds;
    return ads;
}

GameRunner::GameRunner(RunOptions options) : m_Options(std::move(options)) {}

int GameRunner::Run() {
    const StopSignals stopSignals;
    RegisterGameTypes();
    Log::SetConsoleLevel(m_Options.logLevel);
    Log::Clear();

    std::optional<ReportFile> reportFile;
    if (!m_Options.reportFile.empty()) {
        // Opened before anything is simulated, so a bad path ends the run at once instead of
        // losing the report at the end.
        if (!reportFile.emplace(m_Options.reportFile).isOpen()) {
            std::cerr << "holdfast: " << reportFile->error() << "\n";
            return 2;
        }
        RunRecorder::Start();
        AttackCredit::Clear();
    }

    std::unique_ptr<Window> window;
    // window stays null both when headless was asked for and when no window could be opened, so
    // the code below tests the pointer and not the flag.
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

    try {
        // Loaded before the engine, so a bad file is reported before any system starts. Being
        // declared first, the timeline is also destroyed after the input system it was handed to.
        std::optional<InputTimeline> timeline;
        if (!m_Options.inputFile.empty())
            timeline = InputTimeline::Load(m_Options.inputFile);
        std::optional<BuildPlanPlayer> plan;
        if (!m_Options.planFile.empty())
            plan.emplace(BuildPlan::Load(m_Options.planFile));
        Engine engine(config);
        InputSystem& input = engine.AddSystem<InputSystem>();
        if (window)
            input.AddSource(*window);
        if (timeline)
            input.AddSource(*timeline);
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavigationSystem>();
        UiSystem& ui = engine.AddSystem<UiSystem>();
        // Headless runs make no sound.
        engine.AddSystem<AudioSystem>(AudioConfig{.driver = config.headless ? "dummy" : ""});
        engine.AddSystem<WebBrowser>(WebBrowserOptions{.headless = config.headless});
        engine.AddSystem<AdsService>(AdsConfigFor(engine));
        RenderSettings renderSettings;
        renderSettings.assetsRoot = config.assetsRoot;
        RenderSystem& render = engine.AddSystem<RenderSystem>(window.get(), renderSettings);
        ConnectUiToRenderer(ui, render);
        const std::string sceneName =
            m_Options.scene.empty() ? engine.project().startScene() : m_Options.scene;
        // The systems are in place and the interface is connected to the renderer before the scene
        // loads, so its components can find them as they start.
        engine.scenes().LoadSceneNow(sceneName);

        // The plan goes first, so towers due by now are placed before --start-waves ends the
        // building phase.
        const auto beforeFrame = [this, &plan, &engine] {
            if (plan)
                plan->Advance(engine.time().time);
            if (m_Options.startWaves)
                StartWavesWhenBuilding();
        };
        const std::int64_t frames =
            window ? RunWindowLoop(engine, *window, render, {m_Options.seconds, m_Options.frames},
                                   m_Options.screenshotFile, beforeFrame)
                   : RunHeadlessLoop(engine, beforeFrame);
        if (const int signal = StopSignals::received())
            Log::Warning(fmt::format("Stopped by {} after {} frames.", StopSignals::Name(signal), frames));
        // Has to happen while the engine and its scene are alive, and before BuildReport, which
        // reads these facts back from RunRecorder.
        RecordFinalLevelFacts(engine.scenes().activeScene());
        BuildReport(engine.scenes().activeSceneName(), frames, engine.time().time, seed);
    } catch (const LoadError& error) {
        std::cerr << "holdfast: " << error.what() << "\n";
        RunRecorder::Stop();
        return 2;
    }
    RunRecorder::Stop();
    // m_Report was filled inside the block above, so messages logged while the engine shuts down
    // are not in it.
    if (reportFile && !reportFile->Write(m_Report.dump(2) + "\n")) {
        std::cerr << "holdfast: " << reportFile->error() << "\n";
        return 1;
    }
    const int signal = StopSignals::received();
    // An interrupted run still writes its report and then returns the shell's usual code, for
    // example 130 for signal 2.
    return signal ? 128 + signal : 0;
}

std::int64_t GameRunner::RunHeadlessLoop(Engine& engine, const std::function<void()>& beforeFrame) const {
    const float delta = engine.config().frameDelta;
    // The 0.0 is a filler: when only --frames is given, total below takes the frame count and
    // ignores seconds.
    const double seconds = m_Options.seconds.value_or(m_Options.frames ? 0.0 : k_DefaultHeadlessSeconds);
    // Rounded, not cut: with a delta of 1/60 held as a float, 10 seconds divide to just under 600,
    // and cutting would lose a frame.
    const std::int64_t total =
        m_Options.frames.value_or(static_cast<std::int64_t>(std::llround(seconds / delta)));
    std::int64_t frames = 0;
    for (; frames < total && !engine.quitRequested() && !StopSignals::received(); ++frames) {
        beforeFrame();
        engine.Frame(delta);
    }
    return frames;
}

void GameRunner::StartWavesWhenBuilding() {
    // Tried before each frame until the level reaches Building; after that m_WavesStarted keeps it
    // from acting again, even if another level is loaded.
    if (m_WavesStarted || !LevelManager::instanceExists())
        return;
    LevelManager& level = *LevelManager::instance();
    if (level.levelState() != LevelState::Building)
        return;
    m_WavesStarted = true;
    level.BuildingCompleted();
}

void GameRunner::RecordFinalLevelFacts(Scene& scene) {
    // Gold is kept outside the level, so it is recorded even when the run ends in a scene without
    // one.
    if (GameManager::instanceExists())
        RunRecorder::SetFinal("gold", GameManager::instance()->GetGoldScore());
    if (!LevelManager::instanceExists())
        return;
    std::vector<Tower*> placed;
    scene.FindObjectsOfType(placed);
    nlohmann::json towers = nlohmann::json::array();
    // Towers with no placement area are left out. The cell pair becomes a JSON array such as [2,
    // 1], the form a build plan uses.
    for (const Tower* tower : placed)
        if (const IPlacementArea* area = tower->placementArea())
            towers.push_back({{"tower", tower->towerName},
                              {"area", area->transform().sceneObject().name()},
                              {"cell", {tower->gridPosition().x, tower->gridPosition().y}},
                              {"level", tower->currentLevel()},
                              {"health", tower->configuration.currentHealth()}});
    RunRecorder::SetFinal("towers", towers);
    nlohmann::json combat = nlohmann::json::object();
    for (const auto& [kind, tally] : AttackCredit::tallies())
        combat[kind] = {{"shotsFired", tally.shots}, {"damageDealt", tally.damage}, {"kills", tally.kills}};
    RunRecorder::SetFinal("towerKinds", combat);
    const LevelManager& level = *LevelManager::instance();
    nlohmann::json baseHealth = nlohmann::json::array();
    // A base that no longer exists counts as 0 and keeps its place, so positions in the list still
    // match the level's bases.
    for (const Ref<PlayerHomeBase>& base : level.playerHomeBases())
        baseHealth.push_back(base ? base->configuration.currentHealth() : 0.0f);
    RunRecorder::SetFinal("levelState", LevelStateName(level.levelState()));
    RunRecorder::SetFinal("numberOfEnemies", level.numberOfEnemies());
    RunRecorder::SetFinal("homeBaseHealth", baseHealth);
    RunRecorder::SetFinal("currency", level.currency().currentCurrency());
}

void GameRunner::BuildReport(const std::string& scene, std::int64_t frames, double seconds,
                             std::uint64_t seed) {
    nlohmann::json log = nlohmann::json::array();
    for (const LogEntry& entry : Log::Entries())
        log.push_back({{"t", entry.time}, {"level", Log::LevelName(entry.level)}, {"text", entry.text}});
    // The nested pairs become a JSON object because their first items are strings. RunRecorder is
    // read here, before Run calls Stop on it.
    m_Report = {{"scene", scene},
                {"frames", frames},
                {"seconds", seconds},
                {"seed", seed},
                {"log", log},
                {"logDropped", Log::dropped()},
                {"events", RunRecorder::events()},
                {"eventsDropped", RunRecorder::droppedEvents()},
                {"final", RunRecorder::final()}};
}

} // namespace hf
