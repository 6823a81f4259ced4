#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hf {

class Component;
class SceneObject;
class Scene;

// Runs the hooks of every live component in the order the frame demands, and carries
// out activation changes and destruction.
class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // The running engine's lifecycle.
    static Lifecycle& Current();

    // Activation and enabling.
    void RefreshActivity(SceneObject& object);
    void OnComponentAdded(Component& component);
    void OnEnabledChanged(Component& component);
    // The component leaves the lists of these per-frame hooks for good.
    void DropHooks(Component& component, std::uint8_t hooks);

    // Destruction: deferred to the end of the frame, or at once.
    void Destroy(Object& target);
    void DestroyImmediate(Object& target);
    void DestroyAll(Scene& scene);

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    // Frees destroyed objects and compacts the component list; call when no hook runs.
    void EndFrame();

    RoutineScheduler& routines() { return m_Routines; }
    size_t liveComponentCount() const { return m_LiveComponents; }

private:
    template <class Hook> void RunHook(HookList& list, Hook hook);
    template <class F> void ForEachHookList(std::uint8_t hooks, F&& visit);
    template <class F> void ForEachListOf(const Component& component, F&& visit);
    void List(Component& component);
    void Unlist(Component& component);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Unregister(Component& component);

    std::uint64_t m_NextOrder = 0; // awakening rank of the next component
    size_t m_LiveComponents = 0;   // awoken and not destroyed
    HookList m_Starts;             // enabled, waiting for their Start
    HookList m_FixedUpdates, m_Updates, m_LateUpdates;
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<SceneObject*> m_Scratch; // objects whose activity changed, shared by nested refreshes
    std::vector<std::unique_ptr<SceneObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    RoutineScheduler m_Routines;
};

} // namespace hf
