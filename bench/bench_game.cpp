// The whole simulation of Level1 (physics, navigation, agents, waves, level) with its
// waves scaled up to hold a steady population of agents, one frame per iteration.
#include "AllocCounter.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/level/LevelManager.h"
#include "game/level/Wave.h"
#include "game/level/WaveManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace hf {
namespace {

// Roughly how long an agent of Level1 takes from a start node to the base.
constexpr float k_RouteSeconds = 40.0f;
// One wave spawns at most one agent per frame.
constexpr float k_SpawnsPerWavePerSecond = 30.0f;

struct ScaledLevel {
    explicit ScaledLevel(int population) {
        RegisterGameTypes();
        Log::SetConsoleLevel(LogLevel::Off);
        EngineConfig config;
        config.assetsRoot = HOLDFAST_ASSETS_DIR;
        config.seed = 1;
        engine = std::make_unique<Engine>(config);
        engine->AddSystem<PhysicsWorld>();
        engine->AddSystem<NavigationSystem>();
        engine->scenes().LoadSceneNow("Level1");
        engine->RunFrames(1);
        level = LevelManager::instance().Get();
        // The base outlasts the run, so agents keep arriving and going back to their pools.
        PlayerHomeBase& base = *level->homeBases.front();
        base.configuration.SetMaxHealth(1e9f);
        base.configuration.SetHealth(1e9f);

        // Level1's own waves, with their instructions repeated and their delays shortened
        // until the spawn rate holds `population` agents on the road.
        const float rate = static_cast<float>(population) / k_RouteSeconds;
        const int waveCount = static_cast<int>(std::ceil(rate / k_SpawnsPerWavePerSecond));
        const float delay = static_cast<float>(waveCount) / rate;
        const int perWave = population * 3 / waveCount; // lasts three route times
        const std::vector<Ref<Wave>>& authored = level->waveManager()->waves;
        for (int w = 0; w < waveCount; ++w) {
            Wave& source = *authored[static_cast<size_t>(w) % authored.size()];
            Wave& wave = Instantiate(source);
            const std::vector<SpawnInstruction> pattern = source.spawnInstructions;
            wave.spawnInstructions.clear();
            for (int i = 0; i < perWave; ++i) {
                SpawnInstruction instruction = pattern[static_cast<size_t>(i) % pattern.size()];
                if (!instruction.agentConfiguration || !instruction.startingNode)
                    instruction = authored.front()->spawnInstructions.front();
                instruction.delayToSpawn = delay;
                wave.spawnInstructions.push_back(instruction);
            }
            waves.push_back(&wave);
        }
        // Only the scaled waves spawn: the level's wave manager is never started.
        for (Wave* wave : waves)
            wave->Init();
        // Warm up until the road holds the population and the pools have grown.
        for (int frame = 0; frame < 60 * 120 && level->numberOfEnemies() < population; ++frame)
            engine->RunFrames(1);
        engine->RunFrames(60 * 5);
    }

    std::unique_ptr<Engine> engine;
    LevelManager* level = nullptr;
    std::vector<Wave*> waves;
};

void BM_GameFrame(benchmark::State& state) {
    ScaledLevel scaled(static_cast<int>(state.range(0)));
    const float frameDelta = scaled.engine->config().frameDelta;
    std::int64_t frames = 0;
    double seconds = 0.0, alive = 0.0;
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scaled.engine->Frame(frameDelta);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        alive += scaled.level->numberOfEnemies();
        ++frames;
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["agents"] = alive / static_cast<double>(frames);
}
BENCHMARK(BM_GameFrame)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(3);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
