/*
 * Builds the services, publishes the engine as the current one and drives each frame through them
 * in a fixed order. Time is advanced first, then hooks and systems run, and destruction, scene
 * loading and freeing come last, when no hook pass is under way. The free functions at the end
 * reach the same services through Engine::Get, so they throw when no engine exists.
 */
#include "engine/scene/Engine.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ObjectCopier.h"

#include <algorithm>
#include <atomic>

namespace hf {
namespace {

Engine* s_Current = nullptr;
std::atomic<std::uint64_t> s_Engines{0}; // engines made so far

constexpr float k_MaximumDeltaTime = 1.0f / 3.0f;

} // namespace

Time& Time::Get() {
    return Engine::Get().time();
}
Lifecycle& Lifecycle::Current() {
    return Engine::Get().lifecycle();
}

Engine::Engine(EngineConfig config)
    : m_Config(std::move(config)), m_Serial(++s_Engines),
      m_Assets(m_Config.assetsRoot, ProjectSettings::Load(m_Config.assetsRoot / "project.json")),
      m_Scenes(m_Lifecycle, m_Assets, m_Systems) {
    // Throwing here skips the destructor, so the engine already running stays current.
    if (s_Current)
        throw InvalidOperationError("An engine is already running.");
    s_Current = this;
    m_Time.fixedDeltaTime = m_Assets.project().fixedTimestep();
    if (m_Config.seed)
        Random::InitState(*m_Config.seed);
    // The clock looks up the current engine on each call, so it holds no pointer to this one.
    Log::SetClock([] { return s_Current ? s_Current->m_Time.time : 0.0; });
}

Engine::~Engine() {
    // The engine is still current while scenes unload, so hooks can call Engine::Get. EndFrame
    // then frees the dead objects before the scenes are retired.
    m_Scenes.UnloadAll();
    m_Lifecycle.EndFrame();
    m_Scenes.RetireScenes();
    Log::SetClock(nullptr);
    s_Current = nullptr;
}

Engine& Engine::Get() {
    if (!s_Current)
        throw InvalidOperationError("No engine is running.");
    return *s_Current;
}

bool Engine::Exists() {
    return s_Current != nullptr;
}

PreferenceStore* Engine::preferences() {
    if (!m_Preferences && !m_Config.dataDir.empty())
        m_Preferences = std::make_unique<PreferenceStore>(m_Config.dataDir / "preferences.json");
    return m_Preferences.get();
}

void Engine::FixedSteps() {
    // The remainder carries over between frames. With 0.02 s steps and 1/60 s frames, the first
    // frame runs no step and the next five run one each: five steps in 0.1 s.
    m_FixedAccumulator += m_Time.deltaTime;
    const float frameDelta = m_Time.deltaTime;
    // A tiny tolerance keeps 0.02 s steps from slipping a frame through rounding.
    while (m_FixedAccumulator + 1e-7 >= m_Time.fixedDeltaTime) {
        m_FixedAccumulator -= m_Time.fixedDeltaTime;
        m_Time.fixedTime += m_Time.fixedDeltaTime;
        m_Time.inFixedStep = true;
        m_Time.deltaTime = m_Time.fixedDeltaTime; // hooks in a fixed step see the step's length
        m_Lifecycle.RunFixedUpdate();
        for (auto& system : m_Systems)
            system->FixedStep(m_Time.fixedDeltaTime);
        m_Time.inFixedStep = false;
    }
    // Per-frame hooks need the frame's length back after the steps replaced it.
    m_Time.deltaTime = frameDelta;
}

void Engine::Frame(float realDelta) {
    // The cap comes before scaling: a 1 s stall at time scale 2 advances game time by about 0.67
    // s. realtimeSinceStartup takes the uncapped value.
    const float unscaled = std::clamp(realDelta, 0.0f, k_MaximumDeltaTime);
    m_Time.unscaledDeltaTime = unscaled;
    m_Time.deltaTime = unscaled * m_Time.timeScale;
    m_Time.unscaledTime += unscaled;
    m_Time.time += m_Time.deltaTime;
    m_Time.realtimeSinceStartup += realDelta;

    for (auto& system : m_Systems)
        system->BeginFrame();
    // Starts come first because the hook passes skip components that have not started; one awoken
    // later in this frame waits for the next.
    m_Lifecycle.RunStarts();
    FixedSteps();
    m_Lifecycle.RunUpdate();
    for (auto& system : m_Systems)
        system->Update(m_Time.deltaTime);
    m_Lifecycle.routines().ResumeDue(m_Time.time, m_Time.unscaledTime);
    m_Lifecycle.RunLateUpdate();
    for (auto& system : m_Systems)
        system->LateUpdate();
    for (auto& system : m_Systems)
        system->Render();
    // Objects queued by Destroy are still present while this frame renders. Their memory goes in
    // EndFrame, before RetireScenes.
    m_Lifecycle.ProcessDestroyQueue();
    m_Scenes.ProcessPendingLoad();
    m_Lifecycle.EndFrame();
    m_Scenes.RetireScenes();
    ++m_Time.frameCount;
}

void Engine::RunFrames(int count) {
    // A quit request lets the current frame finish and stops before the next.
    for (int i = 0; i < count && !m_QuitRequested; ++i)
        Frame(m_Config.frameDelta);
}

SceneObject& CreateObject(std::string name, Transform* parent) {
    // A parent's scene takes precedence over the active one, so a child joins the scene its parent
    // is in.
    Scene& scene = parent ? parent->sceneObject().scene() : Engine::Get().scenes().activeScene();
    return scene.CreateObject(std::move(name), parent);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    Scene& scene = parent ? parent->sceneObject().scene() : Engine::Get().scenes().activeScene();
    return ObjectCopier::Copy(original, scene, parent);
}

void Destroy(Object& target) {
    Engine::Get().lifecycle().Destroy(target);
}
void DestroyImmediate(Object& target) {
    Engine::Get().lifecycle().DestroyImmediate(target);
}
void DontDestroyOnLoad(SceneObject& object) {
    Engine::Get().scenes().DontDestroyOnLoad(object);
}

} // namespace hf
