// Costs of the engine core's hot paths: raising events, reading references, pool
// hand-out and return, and whole frames over many components.
#include "AllocCounter.h"
#include "engine/core/Event.h"
#include "engine/scene/Engine.h"
#include "framework/FrameworkTypes.h"
#include "framework/PoolManager.h"
#include "framework/Rotator.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace hf {
namespace {

// Every benchmark here does its set-up first, reads the allocation counter just before the timing
// loop, and reports the difference per iteration, so fixtures and warm-up are left out of the
// counts. The event benchmark needs no engine and raises to eight of these sinks; the frame and
// pool benchmarks each build a headless engine with a fixed seed and run it a little before
// measuring.
struct Sink {
    int total = 0;
    void Add(int v) { total += v; }
};

void BM_EventRaise(benchmark::State& state) {
    Event<int> event;
    Sink sinks[8];
    for (Sink& s : sinks)
        event.Subscribe(&s, &Sink::Add);
    // Read after the eight subscriptions, so the storage they need is not charged to the raises.
    const auto before = bench::AllocationCount();
    for (auto _ : state)
        event.Raise(1);
    // kAvgIterations divides by the iteration count, so the figure is per raise, not per handler
    // call: one raise makes eight calls.
    state.counters["allocs_per_raise"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // The totals are otherwise unread, so this keeps the compiler from dropping the additions as
    // dead work.
    benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(BM_EventRaise);

EngineConfig HeadlessConfig() {
    EngineConfig config;
    config.assetsRoot = HOLDFAST_ASSETS_DIR;
    config.seed = 1;
    return config;
}

// Whole frames over N spinning objects: the per-frame cost of hook dispatch.
void BM_FrameWithComponents(benchmark::State& state) {
    RegisterFrameworkTypes();
    Engine engine(HeadlessConfig());
    Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("spinner").AddComponent<Rotator>().rotationSpeed = {0, 1, 0};
    engine.RunFrames(2);
    const auto before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // At least 1, so the divisions below stay defined if the loop ran no frames.
    const double count = static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / count;
    state.counters["ms_per_frame"] = ms / count;
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Taking a copy from a grown pool and giving it back.
void BM_PoolGetAndReturn(benchmark::State& state) {
    RegisterFrameworkTypes();
    Engine engine(HeadlessConfig());
    engine.scenes().activeScene().CreateObject("pools").AddComponent<PoolManager>();
    const SceneObject& orb = engine.assets().LoadTemplate("prefabs/DemoOrb.json");
    engine.RunFrames(1);
    Poolable::TryPool(Poolable::TryGetPoolable(orb)); // grow once
    const auto before = bench::AllocationCount();
    for (auto _ : state)
        Poolable::TryPool(Poolable::TryGetPoolable(orb));
    state.counters["allocs_per_cycle"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PoolGetAndReturn);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
