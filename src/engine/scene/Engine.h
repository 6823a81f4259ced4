#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace hf {

struct EngineConfig {
    std::filesystem::path assetsRoot = "assets";
    bool headless = true;
    // Length of every frame in headless runs, so they are deterministic.
    float frameDelta = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    // Where saves and preferences go; empty: DataFolder::Default().
    std::filesystem::path dataDir;
    // Where the machine's id is looked for (the device id is derived from it).
    std::vector<std::filesystem::path> machineIdFiles = DeviceId::DefaultMachineIdFiles();
};

// Owns the engine's services and runs the frame:
// starts, fixed steps (hooks, physics, contacts), per-frame hooks, systems, routines,
// late hooks, rendering, then deferred destruction and scene changes.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; there is one at a time.
    static Engine& Get();
    static bool Exists();

    const EngineConfig& config() const { return m_Config; }
    Time& time() { return m_Time; }
    Lifecycle& lifecycle() { return m_Lifecycle; }
    AssetDatabase& assets() { return m_Assets; }
    SceneManager& scenes() { return m_Scenes; }
    const ProjectSettings& project() const { return m_Assets.project(); }
    // The preference store, "preferences.json" in the data folder, opened on first use;
    // none when the engine was given no data folder.
    PreferenceStore* preferences();

    template <class T, class... A> T& AddSystem(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T& added = *system;
        m_Systems.push_back(std::move(system));
        return added;
    }
    // Systems only ever join an engine, so a type's answer holds until another one does:
    // it is remembered (renderers ask for theirs each time they are turned on or off).
    template <class T> T* GetSystem() const {
        struct Found {
            std::uint64_t engine = 0;
            size_t systems = 0;
            T* system = nullptr;
        };
        thread_local Found found;
        if (found.engine != m_Serial || found.systems != m_Systems.size()) {
            found = {m_Serial, m_Systems.size(), nullptr};
            for (const auto& s : m_Systems)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    found.system = t;
                    break;
                }
        }
        return found.system;
    }

    // One frame of `realDelta` seconds (scaled by the time scale, capped at a third of a second).
    void Frame(float realDelta);
    // Frames of the configured headless length.
    void RunFrames(int count);

    void Quit() { m_QuitRequested = true; }
    bool quitRequested() const { return m_QuitRequested; }

private:
    void FixedSteps();

    EngineConfig m_Config;
    std::uint64_t m_Serial; // no two engines of a process share one
    Time m_Time;
    Lifecycle m_Lifecycle;
    // Declared before the assets so templates are freed while the systems still exist.
    std::vector<std::unique_ptr<EngineSystem>> m_Systems;
    AssetDatabase m_Assets;
    SceneManager m_Scenes;
    std::unique_ptr<PreferenceStore> m_Preferences;
    double m_FixedAccumulator = 0.0;
    bool m_QuitRequested = false;
};

// Object helpers that work on the running engine.

// A new empty object in the active scene.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
// A copy of a template or scene object, in the active scene (or under `parent`).
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
// The copy's component that corresponds to `component`.
template <class T> T& Instantiate(const T& component, Transform* parent = nullptr) {
    SceneObject& copy = Instantiate(component.sceneObject(), parent);
    return *copy.GetComponent<T>();
}
// Destroyed at the end of the frame; hooks OnDisable and OnDestroy run then.
void Destroy(Object& target);
// Destroyed now; the memory stays valid until the end of the frame.
void DestroyImmediate(Object& target);
void DontDestroyOnLoad(SceneObject& object);

} // namespace hf
