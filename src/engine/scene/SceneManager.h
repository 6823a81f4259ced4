#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hf {

class AssetDatabase;
class EngineSystem;
class Lifecycle;

// The active scene, the objects that survive scene loads, and scene changes by name.
class SceneManager {
public:
    SceneManager(Lifecycle& lifecycle, AssetDatabase& assets,
                 std::vector<std::unique_ptr<EngineSystem>>& systems);
    ~SceneManager();

    Scene& activeScene() { return *m_Active; }
    const std::string& activeSceneName() const { return m_Active->name(); }
    // Holds the objects marked to survive scene loads; always live.
    Scene& persistentScene() { return m_Persistent; }

    // Changes scene at the end of the frame. A scene that cannot be loaded leaves the
    // current one in place and logs the error.
    void LoadScene(const std::string& name);
    bool hasPendingLoad() const { return m_Pending.has_value(); }
    // Replaces the active scene at once; LoadError when the file is missing or malformed
    // (the current scene then stays).
    void LoadSceneNow(const std::string& name);
    void ProcessPendingLoad();

    // Moves the root of the object's hierarchy to the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);

    // Destroys every scene object, running their hooks (engine shutdown).
    void UnloadAll();
    void RetireScenes() { m_Retired.clear(); }

    Event<Scene&> sceneLoaded;

private:
    Lifecycle& m_Lifecycle;
    AssetDatabase& m_Assets;
    std::vector<std::unique_ptr<EngineSystem>>& m_Systems;
    std::unique_ptr<Scene> m_Active;
    Scene m_Persistent{"DontDestroyOnLoad", true};
    std::vector<std::unique_ptr<Scene>> m_Retired; // unloaded scenes, freed at the end of the frame
    std::optional<std::string> m_Pending;
};

} // namespace hf
