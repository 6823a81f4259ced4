// The renderer's frame under software OpenGL: 5,000 lit, shadowed cubes and 2,000
// particles in a 1280 x 720 window. Needs a display (run under xvfb-run); skipped otherwise.
#include "AllocCounter.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>

namespace hf {
namespace {

void BuildScene(Material& material) {
    SceneObject& camera = CreateObject("Camera");
    camera.transform().SetPosition({0, 40, -60});
    camera.transform().SetEulerAngles({35, 0, 0});
    camera.AddComponent<Camera>();
    CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
    for (int i = 0; i < 5000; ++i) {
        SceneObject& cube = CreateObject("Cube");
        // A grid 100 wide and 50 deep, using integer division for the row: cube 250 is column 50,
        // row 2, and lands at x = 0, z = -23.
        cube.transform().SetPosition(
            {static_cast<float>(i % 100) - 50.0f, 0.5f, static_cast<float>(i / 100) - 25.0f});
        cube.transform().SetLocalScale(Vector3(0.7f));
        cube.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
    }
    // 20 systems of 100 particles each in steady state (rate x lifetime).
    for (int i = 0; i < 20; ++i) {
        SceneObject& effect = CreateObject("Effect");
        // Five columns and four rows: effect 7 is column 2, row 1, at x = 0, z = -5.
        effect.transform().SetPosition(
            {static_cast<float>(i % 5) * 15.0f - 30.0f, 2.0f, static_cast<float>(i / 5) * 10.0f - 15.0f});
        effect.transform().SetEulerAngles({-90, 0, 0});
        auto& particles = effect.AddComponent<ParticleSystem>();
        particles.rateOverTime = 100.0f;
        particles.startLifetime = 1.0f;
        particles.startSpeed = 3.0f;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // Declared before the engine so that it outlives it; the input and render systems are both
    // handed this window.
    std::unique_ptr<Window> window = Window::Open({"bench_render", 1280, 720, false, false, false});
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    EngineConfig config;
    config.assetsRoot = HOLDFAST_ASSETS_DIR;
    Engine engine(config);
    engine.AddSystem<InputSystem>().AddSource(*window);
    RenderSettings settings;
    // The benchmark argument, 1 or 4 as registered below.
    settings.msaaSamples = static_cast<int>(state.range(0));
    RenderSystem& render = engine.AddSystem<RenderSystem>(window.get(), settings);
    Material material;
    material.color = Color(0.8f, 0.5f, 0.3f);
    BuildScene(material);
    auto frame = [&] {
        // The delta is fixed whatever the real frame takes, so a slow machine simulates the same
        // particles per frame as a fast one.
        engine.Frame(1.0f / 60.0f);
        window->Present();
        glFinish(); // count the GPU's work, not just the submission
    };
    // 90 frames of 1/60 s are 1.5 s, longer than the 1 s lifetime, so the first particles have
    // expired and births balance deaths.
    for (int i = 0; i < 90; ++i) // particles reach their steady count
        frame();

    std::int64_t frames = 0;
    // Read after the warm-up, so that start-up and growth of the particle systems are not charged
    // to the measured frames.
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // An average over all measured frames, not a median, so a single slow frame shifts it.
    state.counters["ms_per_frame"] = ms / static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(frames);
    // These three are read once after the last frame and are not averaged here.
    state.counters["render_cpu_ms"] = render.stats().frameMs;
    state.counters["particles"] = render.stats().particles;
    state.counters["draw_calls"] = render.stats().drawCalls;
}
// Runs once per sample count, each for at least three seconds.
BENCHMARK(BM_RenderFrame)->ArgName("msaa")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
