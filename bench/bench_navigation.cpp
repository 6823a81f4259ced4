// 1,000 agents walking a 100 x 100 level with 50 carving obstacles, against the same
// agents stepped by the library's own crowd type alone (our crowd replaces it in the game); plus carving and
// level build times.
#include "AllocCounter.h"
#include "LibraryAllocCounter.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/internal/Crowd.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace hf {
namespace {

// Steps two crowds side by side and compares their cost: the engine's agents through whole engine
// frames, and a plain Detour crowd holding copies of them on the same mesh. Level is the shared
// fixture, an engine with one flat ground and optional carved obstacles; the carving and build
// benchmarks use it alone. In the crowd benchmark the order matters: the level is built and
// carved, the agents are added, and only then is RawCrowd made, since it reads its mesh, filter
// and agents out of the engine's navigation world.
constexpr int k_Agents = 1000;
constexpr int k_Obstacles = 50;
constexpr float k_Half = 50.0f;
constexpr float k_Frame = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

struct Level {
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine, which holds the system, so it is valid only as long as the engine
    // is.
    NavigationSystem* nav = nullptr;

    // The mesh is built before any obstacle exists, so the holes come from carving during the
    // frames that follow, not from the build.
    explicit Level(bool withObstacles) {
        EngineConfig config;
        config.assetsRoot = HOLDFAST_ASSETS_DIR;
        config.seed = 1;
        engine = std::make_unique<Engine>(config);
        nav = &engine->AddSystem<NavigationSystem>();
        Scene& scene = engine->scenes().activeScene();
        auto& ground = scene.CreateObject("Ground").AddComponent<NavMeshSource>();
        ground.size = Vector3(2 * k_Half, 0, 2 * k_Half);
        nav->Build(scene);
        // Ten columns 9 apart and five rows 18 apart. Obstacle 23 is in column 3, row 2, so it
        // stands at x = -40 + 27 = -13 and z = -36 + 36 = 0.
        if (withObstacles)
            for (int i = 0; i < k_Obstacles; ++i)
                AddObstacle(Vector3(-40.0f + static_cast<float>(i % 10) * 9.0f, 1.0f,
                                    -36.0f + static_cast<float>(i / 10) * 18.0f));
        SettleCarves();
    }
    NavMeshObstacle& AddObstacle(const Vector3& at) {
        SceneObject& o = engine->scenes().activeScene().CreateObject("Obstacle");
        o.transform().SetPosition(at);
        auto& ob = o.AddComponent<NavMeshObstacle>();
        ob.size = Vector3(2, 2, 2);
        return ob;
    }
    void SettleCarves() {
        // Sixty frames are one simulated second, given to the carves before anyone uses the mesh.
        for (int i = 0; i < 60; ++i)
            engine->Frame(k_Frame);
    }
};

// Each agent walks between its two ends, turning back on arrival.
Vector3 End(int agent, bool far) {
    // Near ends fill rows of 40 along one edge, and the far end is the near end mirrored through
    // the origin. Agent 85 has column 5 and row 2, so it walks between (-33.5, 0, -44.3) and
    // (33.5, 0, 44.3). Every straight line between two ends crosses the centre, so the agents get
    // in each other's way there.
    const float x = -45.0f + static_cast<float>(agent % 40) * 2.3f;
    const float z = -45.0f + static_cast<float>(agent / 40) * 0.35f;
    return far ? Vector3(-x, 0, 45.0f - (z + 45.0f)) : Vector3(x, 0, z);
}

// LibraryParams copies updateFlags as raw bits, so each of our flags must equal Detour's; a
// mismatch stops the build instead of quietly switching on another behaviour.
static_assert(k_CrowdAnticipateTurns == DT_CROWD_ANTICIPATE_TURNS &&
              k_CrowdObstacleAvoidance == DT_CROWD_OBSTACLE_AVOIDANCE &&
              k_CrowdSeparation == DT_CROWD_SEPARATION &&
              k_CrowdOptimizeVisibility == DT_CROWD_OPTIMIZE_VIS &&
              k_CrowdOptimizeTopology == DT_CROWD_OPTIMIZE_TOPO);

// The library's crowd with our agents' settings.
dtCrowdAgentParams LibraryParams(const CrowdAgentParams& ours) {
    // Zeroed first, so fields not set below hold 0. That includes obstacleAvoidanceType, which
    // selects slot 0, the one RawCrowd fills with our avoidance settings.
    dtCrowdAgentParams p{};
    p.radius = ours.radius;
    p.height = ours.height;
    p.maxAcceleration = ours.maxAcceleration;
    p.maxSpeed = ours.maxSpeed;
    p.collisionQueryRange = ours.collisionQueryRange;
    p.pathOptimizationRange = ours.pathOptimizationRange;
    p.separationWeight = ours.separationWeight;
    p.updateFlags = ours.updateFlags;
    p.queryFilterType = ours.filterSlot;
    return p;
}

// The floor: the library's crowd on the same mesh with the same agents and goals.
struct RawCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    // True means heading for the far end, which is also the first goal the engine's agents are
    // given.
    std::vector<bool> far = std::vector<bool>(k_Agents, true);
    NavMeshWorld& world;

    // Needs k_Agents agents already in the world's crowd at indices 0 to k_Agents - 1. The new
    // crowd is empty, so addAgent hands out the same indices in order, and Request and Frame can
    // use i for both the agent and its ends.
    explicit RawCrowd(NavMeshWorld& w) : world(w) {
        crowd->init(k_Agents, w.input().settings.agentRadius * 2.0f, &w.navMesh());
        *crowd->getEditableFilter(0) = w.filter(0);
        crowd->setObstacleAvoidanceParams(0, &w.crowd().avoidance());
        for (int i = 0; i < k_Agents; ++i) {
            const CrowdAgent& ours = w.crowd().agent(i);
            const dtCrowdAgentParams params = LibraryParams(ours.params);
            // Starts from the position our crowd holds rather than from End, so both crowds set
            // off from the same points.
            crowd->addAgent(ours.npos, &params);
            Request(i);
        }
    }
    ~RawCrowd() { dtFreeCrowd(crowd); }
    void Request(int i) {
        const Vector3 goal = End(i, far[static_cast<size_t>(i)]);
        // Half-extents of the search box: the goal may snap to a polygon up to 2 units away
        // sideways and 4 up or down.
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(i, ref, nearest);
    }
    void Frame() {
        crowd->update(k_Frame, nullptr);
        for (int i = 0; i < k_Agents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            // The distance is squared, so 0.25 means within 0.5 units on the ground plane, the
            // same as the stoppingDistance of the engine's agents.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                dtVdist2DSqr(ag->npos, ag->targetPos) < 0.25f) {
                far[static_cast<size_t>(i)] = !far[static_cast<size_t>(i)];
                Request(i);
            }
        }
    }
};

void BM_NavigationCrowdFrame(benchmark::State& state) {
    bench::CountLibraryAllocations();
    Level level(true);
    Scene& scene = level.engine->scenes().activeScene();
    std::vector<NavMeshAgent*> agents;
    std::vector<bool> far(k_Agents, true);
    agents.reserve(k_Agents);
    for (int i = 0; i < k_Agents; ++i) {
        SceneObject& o = scene.CreateObject("Agent");
        o.transform().SetPosition(End(i, false));
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.stoppingDistance = 0.5f;
        agents.push_back(&agent);
        agent.SetDestination(End(i, true));
    }
    // Made before any frame has run with the agents. It keeps a reference to the level's world,
    // and being declared after the level it is destroyed first.
    RawCrowd floor(*level.nav->world());
    auto ours = [&] {
        level.engine->Frame(k_Frame);
        for (int i = 0; i < k_Agents; ++i) {
            NavMeshAgent& a = *agents[static_cast<size_t>(i)];
            // No path and none pending means the agent has arrived. Without the pending test, an
            // agent still waiting for its path would be turned round again on the next frame.
            if (!a.hasPath() && !a.pathPending()) {
                far[static_cast<size_t>(i)] = !far[static_cast<size_t>(i)];
                a.SetDestination(End(i, far[static_cast<size_t>(i)]));
            }
        }
    };
    // Let every first path come in before measuring the steady state.
    for (int i = 0; i < 200; ++i) {
        // Both crowds take the same 200 steps, about 3.3 simulated seconds, so they enter the
        // measurement equally far along.
        ours();
        floor.Frame();
    }

    double oursSeconds = 0.0, floorSeconds = 0.0;
    std::uint64_t allocs = 0, libraryAllocs = 0, frames = 0;
    for (auto _ : state) {
        // The counters are read just around our frame, so allocations made by the Detour crowd's
        // step are not counted.
        const std::uint64_t before = bench::AllocationCount();
        const std::uint64_t libraryBefore = bench::LibraryAllocationCount();
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        allocs += bench::AllocationCount() - before;
        libraryAllocs += bench::LibraryAllocationCount() - libraryBefore;
        floor.Frame();
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
        // Only our frame counts as the iteration's time; the Detour crowd's time appears just in
        // the counters.
        state.SetIterationTime(o);
    }
    state.counters["ms_per_frame"] = oursSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["floor_ms_per_frame"] = floorSeconds * 1000.0 / static_cast<double>(frames);
    // A ratio of summed times: 12 ms against 8 ms per frame would give 1.5, and below 1 our whole
    // frame is the cheaper.
    state.counters["vs_floor"] = oursSeconds / floorSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["library_allocs_per_frame"] =
        static_cast<double>(libraryAllocs) / static_cast<double>(frames);
}
// Fixed at 600 iterations, so each repetition builds a new level and measures the same ten
// simulated seconds.
BENCHMARK(BM_NavigationCrowdFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5);

// From adding a carving obstacle to the mesh holding its hole.
void BM_NavigationCarveObstacle(benchmark::State& state) {
    Level level(true);
    double frames = 0.0;
    for (auto _ : state) {
        NavMeshObstacle& ob = level.AddObstacle(Vector3(3.0f, 1.0f, 3.0f));
        // Carving is finished over later frames, so frames are run until the obstacle reports its
        // hole; their number is averaged into carve_frames.
        while (!ob.isCarved()) {
            level.engine->Frame(k_Frame);
            frames += 1.0;
        }
        // Removal is untimed. The two frames after it let the engine process the removal before
        // the next iteration puts an obstacle in the same place. ob must not be used once its
        // object is destroyed.
        state.PauseTiming();
        DestroyImmediate(ob.sceneObject());
        level.engine->Frame(k_Frame);
        level.engine->Frame(k_Frame);
        state.ResumeTiming();
    }
    state.counters["carve_frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavigationCarveObstacle)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_NavigationBuildLevel(benchmark::State& state) {
    Level level(false);
    Scene& scene = level.engine->scenes().activeScene();
    for (auto _ : state)
        level.nav->Build(scene);
    // Covers only the last build, as the navigation system timed it, while the benchmark's own
    // time averages the whole call over all iterations.
    state.counters["build_ms"] = level.nav->lastBuildSeconds() * 1000.0;
}
BENCHMARK(BM_NavigationBuildLevel)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
