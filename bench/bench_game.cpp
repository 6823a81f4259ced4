// The whole simulation of Level1 (physics, navigation, agents, waves, level) with its
// waves scaled up to hold a steady population of agents, one frame per iteration; with
// towers standing beside the roads, each sensing the agents that pass; and with those
// towers firing hitscan rounds and homing missiles at them.
#include "AllocCounter.h"
#include "LibraryAllocCounter.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/PoolManager.h"
#include "game/agents/Agent.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/Targetter.h"
#include "game/level/LevelManager.h"
#include "game/level/Wave.h"
#include "game/level/WaveManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerPlacementGrid.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace hf {
namespace {

// The road fills no faster than this, so the first agents do not start as one crowd.
constexpr float k_FillSeconds = 15.0f;
// How quickly the spawn rate corrects a population off its target.
constexpr float k_SettleSeconds = 3.0f;
// A pending spawn is never put off longer than this, so a wave answers a drop in the
// population within this time.
constexpr float k_MaxDelaySeconds = 0.5f;
// Removals are counted over this window to know how many spawns replace them.
constexpr int k_RemovalWindowFrames = 120;
// A wave's timer fires at most once per frame: this many spawns a second per wave at most.
constexpr float k_SpawnsPerWavePerSecond = 30.0f;
// Warm-up ends once this share of the population has been replaced, the count is near
// the target and frames have stopped allocating for five seconds, or after the time limit.
// (Storage grown to the battle's peaks settles: pools topped up, lists at their largest.)
constexpr float k_TurnoverShare = 1.0f;
constexpr int k_QuietFrames = 300;
constexpr float k_Tolerance = 0.03f;
constexpr float k_MaxWarmUpSeconds = 90.0f;
// The firing run steers its missile towers' fire rate (between frames, like the spawns) to
// keep this many missiles in flight.
constexpr float k_LiveProjectiles = 1000.0f;
constexpr float k_ShotDamage = 0.001f;
// One firing tower in this many shoots hitscan rounds, the others missiles.
constexpr int k_FiringPattern = 5;
// Pools are grown to this much over their share of the population before the warm-up.
constexpr float k_PoolHeadroom = 1.25f;
// The measured population must stay this close to the target to count.
constexpr float k_AcceptedDeviation = 0.05f;

// HOLDFAST_BENCH_WARMUP_SECONDS shortens the warm-up to a fixed length, for instruction
// counts under callgrind, where the full warm-up takes too long:
//   HOLDFAST_BENCH_WARMUP_SECONDS=20 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*MeasuredFrame*' bench_game --benchmark_filter=BM_GameFrame/1000
//       --benchmark_repetitions=1
float WarmUpLimitSeconds() {
    if (const char* limit = std::getenv("HOLDFAST_BENCH_WARMUP_SECONDS"))
        return std::clamp(std::strtof(limit, nullptr), 0.0f, k_MaxWarmUpSeconds);
    return k_MaxWarmUpSeconds;
}

// One measured frame, never inlined so callgrind can count it alone.
[[gnu::noinline]] void MeasuredFrame(Engine& engine, float frameDelta) {
    engine.Frame(frameDelta);
}

// Level1's own waves, their spawn instructions repeated, on a timer whose delays the
// benchmark sets between frames (untimed) so the spawns replace the agents that left and
// hold the population at its target.
class ScaledLevel {
public:
    ScaledLevel(int population, int towers, bool firing)
        : m_Target(population), m_TowerCount(towers), m_Firing(firing) {
        RegisterGameTypes();
        Log::SetConsoleLevel(LogLevel::Off);
        EngineConfig config;
        config.assetsRoot = HOLDFAST_ASSETS_DIR;
        config.seed = 1;
        m_Engine = std::make_unique<Engine>(config);
        m_Engine->AddSystem<PhysicsWorld>();
        m_Engine->AddSystem<NavigationSystem>();
        m_Engine->scenes().LoadSceneNow("Level1");
        m_Engine->RunFrames(1);
        m_Level = LevelManager::instance().Get();
        m_FrameDelta = m_Engine->config().frameDelta;
        // The base outlasts the run, so agents keep arriving and going back to their pools.
        PlayerHomeBase& base = *m_Level->homeBases.front();
        base.configuration.SetMaxHealth(1e9f);
        base.configuration.SetHealth(1e9f);

        const float maxRate = static_cast<float>(population) / k_FillSeconds;
        const int waveCount = static_cast<int>(std::ceil(maxRate / k_SpawnsPerWavePerSecond));
        // Enough instructions for the longest warm-up and every measured frame at the fill rate.
        const int perWave = static_cast<int>(k_SpawnsPerWavePerSecond * (k_MaxWarmUpSeconds + 120.0f));
        const std::vector<Ref<Wave>>& authored = m_Level->waveManager()->waves;
        // In the order the waves first name them: growing their pools makes copies, and
        // the order copies are made in is the order they wake and act in.
        std::vector<std::pair<Poolable*, int>> spawnsByTemplate;
        for (int w = 0; w < waveCount; ++w) {
            Wave& source = *authored[static_cast<size_t>(w) % authored.size()];
            Wave& wave = Instantiate(source);
            const std::vector<SpawnInstruction> pattern = Resolved(source, *authored.front());
            wave.spawnInstructions.clear();
            for (int i = 0; i < perWave; ++i) {
                SpawnInstruction instruction = pattern[static_cast<size_t>(i) % pattern.size()];
                instruction.delayToSpawn = k_MaxDelaySeconds;
                wave.spawnInstructions.push_back(instruction);
            }
            for (const SpawnInstruction& instruction : pattern)
                if (const Agent* prefab = instruction.agentConfiguration->agentPrefab.Get())
                    CountSpawn(spawnsByTemplate, prefab->GetComponent<Poolable>());
            m_Waves.push_back(&wave);
        }
        GrowPools(spawnsByTemplate);
        PlaceTowers();
        // Only the scaled waves spawn: the level's wave manager is never started. The
        // plain wave start is used for every kind, so automatic waves keep these
        // instructions instead of drawing their own.
        for (Wave* wave : m_Waves)
            wave->Wave::Init();
        m_WarmUpSeconds = static_cast<float>(WarmUp()) * m_FrameDelta;
    }

    Engine& engine() { return *m_Engine; }
    int alive() const { return m_Level->numberOfEnemies(); }
    // Agents that left play so far; without firing towers every one of them reached the base.
    int removed() const { return Spawned() - alive(); }
    int target() const { return m_Target; }
    int towerCount() const { return m_TowerCount; }
    bool firing() const { return m_Firing; }
    // Simulated seconds the warm-up ran: its limit means frames never stopped allocating.
    float warmUpSeconds() const { return m_WarmUpSeconds; }
    // Why a repetition on this level measured something other than its scenario, or null.
    const char* rejection() const { return m_Rejection; }
    void Reject(const char* reason) { m_Rejection = reason; }
    // Projectiles out of their pools now: missiles in flight.
    size_t liveProjectiles() const {
        size_t live = 0;
        for (const Poolable* attack : m_Projectiles)
            if (const auto* pool = PoolManager::instance()->FindPool(*attack))
                live += pool->totalCount() - pool->availableCount();
        return live;
    }
    // Agents inside the towers' ranges, summed over the towers.
    size_t targetsInRange() const {
        size_t targets = 0;
        for (const Ref<Targetter>& targetter : m_Targetters)
            if (const Targetter* t = targetter.Get())
                targets += t->GetAllTargets().size();
        return targets;
    }

    // Towers still in play: their targetters live.
    int standingTowers() const {
        return static_cast<int>(std::count_if(m_Targetters.begin(), m_Targetters.end(),
                                              [](const Ref<Targetter>& t) { return t.Get() != nullptr; }));
    }

    // Sets the delay of each wave's next spawn from the removals of late and the distance
    // to the target. Runs between frames; allocates nothing.
    void Steer() {
        const int removed = this->removed();
        m_Removed[m_Frame % k_RemovalWindowFrames] = removed;
        const int windowStart = m_Removed[(m_Frame + 1) % k_RemovalWindowFrames];
        ++m_Frame;
        const float window = static_cast<float>(std::min(m_Frame, k_RemovalWindowFrames)) * m_FrameDelta;
        const float removalRate = static_cast<float>(removed - windowStart) / window;
        const float rate = std::min(removalRate + static_cast<float>(m_Target - alive()) / k_SettleSeconds,
                                    static_cast<float>(m_Target) / k_FillSeconds);
        const float delay = rate > 0.0f ? std::clamp(static_cast<float>(m_Waves.size()) / rate, m_FrameDelta,
                                                     k_MaxDelaySeconds)
                                        : k_MaxDelaySeconds;
        for (Wave* wave : m_Waves)
            if (const size_t next = static_cast<size_t>(wave->currentIndex()) + 1;
                next < wave->spawnInstructions.size())
                wave->spawnInstructions[next].delayToSpawn = delay;
        if (!m_MissileAttacks.empty()) {
            const float live = std::max(1.0f, static_cast<float>(liveProjectiles()));
            // At most one attack per frame per tower: 60 a second.
            m_MissileFireRate = std::clamp(
                m_MissileFireRate * std::clamp(k_LiveProjectiles / live, 0.97f, 1.03f), 0.5f, 60.0f);
            for (const Ref<AttackAffector>& attack : m_MissileAttacks)
                if (AttackAffector* live = attack.Get())
                    live->fireRate = m_MissileFireRate;
        }
    }

    // True while every wave still has instructions left.
    bool spawning() const {
        return std::all_of(m_Waves.begin(), m_Waves.end(), [](const Wave* w) {
            return static_cast<size_t>(w->currentIndex()) + 1 < w->spawnInstructions.size();
        });
    }

private:
    // Two rows of 2-unit cells along both sides of the three long stretches of road, filled
    // with the library's one-cell towers in turn, each bought and set up as a player's would be.
    // Firing towers are the one-cell kinds that attack, switched on as in a wave.
    void PlaceTowers() {
        struct Strip {
            float x, z;
            int cells;
        };
        // South edge of each strip; the stretches run along x.
        const Strip strips[] = {{-28, -27, 28}, {-28, -17, 28}, {-28, -7, 28},
                                {-28, 3, 28},   {-28, 13, 20},  {-28, 23, 20}};
        std::vector<Tower*> kinds;
        for (const Ref<Tower>& tower : *m_Level->towerLibrary)
            if (tower->dimensions == IntVector2::one &&
                tower->levels.front()->GetComponentInChildren<Targetter>(true) &&
                (!m_Firing || tower->levels.front()->GetComponent<AttackAffector>()))
                kinds.push_back(tower.Get());
        // A missile lives only as long as its short flight and a tower attacks at most once a
        // frame: four firing towers in five launch missiles, so a thousand can be in flight.
        if (m_Firing)
            std::stable_partition(kinds.begin(), kinds.end(),
                                  [](const Tower* kind) { return !LaunchesBodies(*kind); });
        const auto kindAt = [&](int slot) -> Tower& {
            if (m_Firing)
                return *(slot % k_FiringPattern == 0 ? kinds.front() : kinds.back());
            return *kinds[static_cast<size_t>(slot) % kinds.size()];
        };
        int placed = 0;
        for (const Strip& strip : strips) {
            SceneObject& object =
                m_Engine->scenes().activeScene().CreateObject("Bench Strip", nullptr, false);
            object.transform().SetPosition({strip.x, 0.0f, strip.z});
            auto& grid = object.AddComponent<TowerPlacementGrid>();
            grid.dimensions = {strip.cells, 2};
            grid.gridSize = 2.0f;
            object.SetActive(true);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < strip.cells && placed < m_TowerCount; ++x, ++placed) {
                    Tower& tower = Instantiate(kindAt(placed));
                    tower.Initialize(&grid, {x, y});
                    // Brutes still fight the towers beside their road, but none falls.
                    tower.configuration.SetMaxHealth(1e9f);
                    tower.configuration.SetHealth(1e9f);
                    m_Targetters.push_back(tower.currentTowerLevel()->GetComponentInChildren<Targetter>());
                    if (m_Firing)
                        Arm(*tower.currentTowerLevel());
                }
        }
        if (placed < m_TowerCount)
            throw std::runtime_error("the roadsides hold only " + std::to_string(placed) + " towers");
    }

    static bool LaunchesBodies(const Tower& kind) {
        const AttackAffector* attack = kind.levels.front()->GetComponent<AttackAffector>();
        return attack && attack->projectile && attack->projectile->GetComponent<Rigidbody>();
    }

    void Arm(TowerLevel& level) {
        level.SetAffectorState(true);
        AttackAffector& attack = *level.GetComponent<AttackAffector>();
        // Hits cost what they always cost, but barely hurt: the population must hold.
        attack.SetDamageOverride(k_ShotDamage);
        Poolable* template_ = attack.projectile->GetComponent<Poolable>();
        if (!template_->GetComponent<Rigidbody>())
            return;
        m_MissileAttacks.push_back(attack);
        if (std::find(m_Projectiles.begin(), m_Projectiles.end(), template_) == m_Projectiles.end())
            m_Projectiles.push_back(template_);
    }

    // The wave's instructions with the wave's defaults (or the level's first spawn) filled in.
    static std::vector<SpawnInstruction> Resolved(const Wave& wave, const Wave& first) {
        std::vector<SpawnInstruction> pattern = wave.spawnInstructions;
        for (SpawnInstruction& instruction : pattern) {
            if (!instruction.agentConfiguration)
                instruction.agentConfiguration = wave.defaultAgent
                                                     ? wave.defaultAgent
                                                     : first.spawnInstructions.front().agentConfiguration;
            if (!instruction.startingNode)
                instruction.startingNode = wave.defaultStartNode
                                               ? wave.defaultStartNode
                                               : first.spawnInstructions.front().startingNode;
        }
        return pattern;
    }

    static void CountSpawn(std::vector<std::pair<Poolable*, int>>& spawns, Poolable* prefab) {
        auto it =
            std::find_if(spawns.begin(), spawns.end(), [&](const auto& s) { return s.first == prefab; });
        if (it == spawns.end())
            spawns.emplace_back(prefab, 1);
        else
            ++it->second;
    }

    // Each template's pool holds its share of the spawns with headroom, so the warm-up
    // rarely copies a template.
    void GrowPools(const std::vector<std::pair<Poolable*, int>>& spawnsByTemplate) {
        int total = 0;
        for (const auto& [prefab, count] : spawnsByTemplate)
            total += count;
        PoolManager& pools = *PoolManager::instance();
        for (const auto& [prefab, count] : spawnsByTemplate) {
            const int wanted = static_cast<int>(k_PoolHeadroom * static_cast<float>(m_Target) *
                                                static_cast<float>(count) / static_cast<float>(total)) +
                               16;
            if (auto* pool = pools.FindPool(*prefab))
                pool->Grow(std::max(0, wanted - static_cast<int>(pool->totalCount())));
            else
                prefab->initialPoolCapacity = std::max(prefab->initialPoolCapacity, wanted);
        }
    }

    // Kinds live for different times (brutes stop to fight the towers beside their road), so
    // the share of the population a kind holds differs from its share of the spawns, and
    // effects and projectiles pile up as the battle does: once the population has settled,
    // a pool that has used up half its headroom over the copies it has out gets it back, so
    // the measured frames never copy a template. Returns whether any pool grew.
    static bool TopUpPools() {
        std::vector<AutoComponentPrefabPool<Poolable>*> pools;
        PoolManager::instance()->ForEachPool(
            [&](AutoComponentPrefabPool<Poolable>& pool) { pools.push_back(&pool); });
        bool grown = false;
        for (AutoComponentPrefabPool<Poolable>* pool : pools) {
            const auto spare = static_cast<float>(pool->availableCount());
            const float out = static_cast<float>(pool->totalCount()) - spare;
            const float headroom = (k_PoolHeadroom - 1.0f) * out + 16.0f;
            if (spare < 0.5f * headroom) { // half used up
                pool->Grow(static_cast<int>(std::ceil(headroom - spare)));
                grown = true;
            }
        }
        return grown;
    }

    // Once the population has settled, the pools are topped up; the warm-up goes on until
    // frames stop allocating. Returns the frames it ran.
    int WarmUp() {
        const int maxFrames = static_cast<int>(WarmUpLimitSeconds() / m_FrameDelta);
        int quietFrames = 0;
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            Steer();
            const std::uint64_t allocations = AllAllocations();
            m_Engine->RunFrames(1);
            quietFrames = AllAllocations() == allocations ? quietFrames + 1 : 0;
            const bool turnedOver =
                static_cast<float>(removed()) >= k_TurnoverShare * static_cast<float>(m_Target);
            const bool settled =
                turnedOver && std::abs(alive() - m_Target) <= k_Tolerance * static_cast<float>(m_Target);
            if (settled && TopUpPools())
                quietFrames = 0;
            else if (settled && quietFrames >= k_QuietFrames)
                break;
        }
        return frame;
    }

    // Ours and the libraries' alike.
    static std::uint64_t AllAllocations() {
        return bench::AllocationCount() + bench::LibraryAllocationCount();
    }

    int Spawned() const {
        int spawned = 0;
        for (const Wave* wave : m_Waves)
            spawned += wave->currentIndex();
        return spawned;
    }

    int m_Target;
    int m_TowerCount;
    bool m_Firing;
    std::vector<Ref<Targetter>> m_Targetters;
    std::vector<Poolable*> m_Projectiles;
    std::vector<Ref<AttackAffector>> m_MissileAttacks;
    float m_MissileFireRate = 5.0f;
    float m_FrameDelta = 1.0f / 60.0f;
    float m_WarmUpSeconds = 0.0f;
    const char* m_Rejection = nullptr;
    std::unique_ptr<Engine> m_Engine;
    LevelManager* m_Level = nullptr;
    std::vector<Wave*> m_Waves;
    int m_Removed[k_RemovalWindowFrames] = {};
    int m_Frame = 0;
};

// How well the crowd moves, so speed is never bought with worse movement: the mean speed
// of the agents on the mesh, and the most agents whose centres share one square metre
// (a cell of a one-metre grid), over the sampled frames.
class CrowdQuality {
public:
    explicit CrowdQuality(const Scene& scene) {
        scene.FindObjectsOfType(m_Agents, true);
        m_Cells.reserve(m_Agents.size());
    }

    // Between frames, untimed; allocates nothing.
    void Sample() {
        m_Cells.clear();
        for (const Agent* agent : m_Agents) {
            const NavMeshAgent* nav = agent->navigationAgent();
            if (!agent->isActiveAndEnabled() || !nav || !nav->isOnNavMesh())
                continue;
            m_SpeedSum += glm::length(nav->velocity());
            ++m_SpeedSamples;
            const Vector3 p = agent->transform().position();
            const auto x = static_cast<std::int64_t>(std::floor(p.x)) & 0xFFFFFFFF;
            const auto z = static_cast<std::int64_t>(std::floor(p.z)) & 0xFFFFFFFF;
            m_Cells.push_back((x << 32) | z);
        }
        std::sort(m_Cells.begin(), m_Cells.end());
        for (size_t i = 0; i < m_Cells.size();) {
            size_t j = i;
            while (j < m_Cells.size() && m_Cells[j] == m_Cells[i])
                ++j;
            m_MostPerCell = std::max(m_MostPerCell, static_cast<int>(j - i));
            i = j;
        }
    }

    double meanSpeed() const {
        return m_SpeedSamples ? m_SpeedSum / static_cast<double>(m_SpeedSamples) : 0.0;
    }
    int mostPerSquareMetre() const { return m_MostPerCell; }

private:
    std::vector<Agent*> m_Agents; // every pooled copy, live or not
    std::vector<std::int64_t> m_Cells;
    double m_SpeedSum = 0.0;
    std::int64_t m_SpeedSamples = 0;
    int m_MostPerCell = 0;
};

// Repetitions of one population continue the same level instead of warming up again.
ScaledLevel& LevelFor(int population, int towers, bool firing) {
    static std::unique_ptr<ScaledLevel> s_Level;
    if (!s_Level || s_Level->target() != population || s_Level->towerCount() != towers ||
        s_Level->firing() != firing) {
        s_Level.reset();
        s_Level = std::make_unique<ScaledLevel>(population, towers, firing);
    }
    return *s_Level;
}

void BM_GameFrame(benchmark::State& state) {
    bench::CountLibraryAllocations();
    ScaledLevel& scaled =
        LevelFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    // A rejected level rejects the repetitions after it too: besides being honest, this
    // keeps the benchmark library's statistics from crashing on a first repetition that
    // failed while later ones passed.
    if (const char* reason = scaled.rejection()) {
        state.SkipWithError(reason);
        return;
    }
    const float frameDelta = scaled.engine().config().frameDelta;
    CrowdQuality quality(scaled.engine().scenes().activeScene());
    std::int64_t frames = 0;
    double seconds = 0.0, alive = 0.0, targets = 0.0, projectiles = 0.0;
    const int removedBefore = scaled.removed();
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const std::uint64_t libraryBefore = bench::LibraryAllocationCount();
    bench::StartAllocationTrace();
    for (auto _ : state) {
        scaled.Steer();
        const auto start = std::chrono::steady_clock::now();
        MeasuredFrame(scaled.engine(), frameDelta);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        alive += scaled.alive();
        targets += static_cast<double>(scaled.targetsInRange());
        projectiles += static_cast<double>(scaled.liveProjectiles());
        ++frames;
        quality.Sample();
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    const std::uint64_t libraryAllocs = bench::LibraryAllocationCount() - libraryBefore;
    bench::StopAllocationTrace();
    const double simulated = static_cast<double>(frames) * frameDelta;
    const double averageAlive = alive / static_cast<double>(frames);
    state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["library_allocs_per_frame"] =
        static_cast<double>(libraryAllocs) / static_cast<double>(frames);
    state.counters["agents"] = averageAlive;
    state.counters["warm_up_s"] = scaled.warmUpSeconds();
    state.counters["mean_speed"] = quality.meanSpeed();
    if (!scaled.firing()) // firing towers remove agents too
        state.counters["reached_base_per_s"] =
            static_cast<double>(scaled.removed() - removedBefore) / simulated;
    state.counters["max_agents_per_m2"] = quality.mostPerSquareMetre();
    if (scaled.towerCount() > 0)
        state.counters["targets_in_range"] = targets / static_cast<double>(frames);
    if (scaled.firing())
        state.counters["live_projectiles"] = projectiles / static_cast<double>(frames);
    if (!scaled.spawning())
        scaled.Reject("a scaled wave ran out of spawns");
    else if (scaled.standingTowers() < scaled.towerCount())
        scaled.Reject("a tower fell");
    else if (std::abs(averageAlive - scaled.target()) > k_AcceptedDeviation * scaled.target())
        scaled.Reject("the population did not hold its target");
    if (const char* reason = scaled.rejection())
        state.SkipWithError(reason);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"agents", "towers", "firing"})
    ->Args({1000, 0, 0})
    ->Args({3000, 0, 0})
    ->Args({3000, 300, 0})
    ->Args({3000, 300, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(3);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
