/*
 * Swaps the active scene and keeps a second one for objects that outlive it. A requested load
 * waits in m_Pending until ProcessPendingLoad; the old scene is then destroyed and parked in
 * m_Retired, not freed, until RetireScenes.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Lifecycle.h"

namespace hf {

SceneManager::SceneManager(Lifecycle& lifecycle, AssetDatabase& assets,
                           std::vector<std::unique_ptr<EngineSystem>>& systems)
    : m_Lifecycle(lifecycle), m_Assets(assets), m_Systems(systems),
      m_Active(std::make_unique<Scene>("Untitled")) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name) {
    // A second request before the load replaces the first.
    m_Pending = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    // Build first: a broken file must not cost the player the scene they are in.
    std::unique_ptr<Scene> next = m_Assets.BuildScene(name);
    // Systems hear of the unloading while the scene's objects still exist.
    for (auto& system : m_Systems)
        system->OnSceneUnloading(*m_Active);
    m_Lifecycle.DestroyAll(*m_Active);
    m_Retired.push_back(std::move(m_Active));
    m_Active = std::move(next);
    // Systems see the new scene before GoLive runs the first hooks in it.
    for (auto& system : m_Systems)
        system->OnSceneBuilt(*m_Active);
    m_Active->GoLive();
    sceneLoaded.Raise(*m_Active);
}

void SceneManager::ProcessPendingLoad() {
    if (!m_Pending)
        return;
    const std::string name = std::move(*m_Pending);
    // Cleared before loading, so a LoadScene called by a hook during the load is kept for the next
    // call.
    m_Pending.reset();
    try {
        LoadSceneNow(name);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.transform().root();
    SceneObject& rootObject = root.sceneObject();
    if (&rootObject.scene() == &m_Persistent || !rootObject.IsAlive())
        return;
    std::vector<SceneObject*> subtree;
    // Descendants must move too, as each object is owned by its scene's vector and not by its
    // parent.
    rootObject.ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree)
        m_Persistent.Adopt(o->scene().Release(*o));
}

void SceneManager::UnloadAll() {
    for (auto& system : m_Systems)
        system->OnSceneUnloading(*m_Active);
    m_Lifecycle.DestroyAll(*m_Active);
    m_Lifecycle.DestroyAll(m_Persistent);
}

} // namespace hf
