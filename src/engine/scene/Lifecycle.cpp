#include "engine/scene/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace hf {
namespace {

// Every hook runs guarded: an error ends that hook only and the frame goes on.
template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

} // namespace

// ---- activation -------------------------------------------------------------------

void Lifecycle::RefreshActivity(SceneObject& object) {
    // Phase 1: update the flags of the subtree, remembering what changed (pre-order).
    // Phase 2: run the hooks, so every hook already sees the final flags.
    const size_t start = m_Scratch.size();
    auto update = [this](auto& self, SceneObject& o) -> void {
        const Transform* parent = o.transform().parent();
        const bool parentActive = parent ? parent->sceneObject().activeInHierarchy() : o.scene().isLive();
        const bool now = o.IsAlive() && o.activeSelf() && parentActive;
        if (now == o.m_ActiveInHierarchy)
            return; // children depend only on this flag, so they are unchanged too
        o.m_ActiveInHierarchy = now;
        m_Scratch.push_back(&o);
        for (Transform* child : o.transform().children())
            self(self, child->sceneObject());
    };
    update(update, object);
    const size_t end = m_Scratch.size();
    // Nested refreshes started by hooks use the space after `end`, so indices stay valid.
    for (size_t i = start; i < end; ++i) {
        SceneObject& o = *m_Scratch[i];
        if (o.activeInHierarchy())
            Activate(o);
        else
            Deactivate(o);
    }
    m_Scratch.resize(start);
}

void Lifecycle::Activate(SceneObject& object) {
    // Index loop: Awake may add components.
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        if (!object.activeInHierarchy())
            return; // a hook switched the object off again
        Component& c = *object.m_Components[i];
        if (!c.IsAlive())
            continue;
        if (!c.m_Awoken)
            Awaken(c);
        if (c.m_Enabled && !c.m_OnEnableCalled && c.IsAlive())
            Enable(c);
    }
}

void Lifecycle::Deactivate(SceneObject& object) {
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& c = *object.m_Components[i];
        if (c.m_OnEnableCalled)
            Disable(c);
        m_Routines.StopAll(c);
    }
}

void Lifecycle::Awaken(Component& c) {
    c.m_Awoken = true;
    c.m_Order = m_NextOrder++;
    ++m_LiveComponents;
    Guarded([&] { c.Awake(); });
}

void Lifecycle::Enable(Component& c) {
    c.m_OnEnableCalled = true;
    List(c);
    Guarded([&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    c.m_OnEnableCalled = false;
    Unlist(c);
    Guarded([&] { c.OnDisable(); });
}

template <class F> void Lifecycle::ForEachHookList(std::uint8_t hooks, F&& visit) {
    if (hooks & Component::k_FixedUpdateHook)
        visit(m_FixedUpdates);
    if (hooks & Component::k_UpdateHook)
        visit(m_Updates);
    if (hooks & Component::k_LateUpdateHook)
        visit(m_LateUpdates);
}

// Enabled components are listed for their Start, until it has run, and for the
// per-frame hooks their types implement.
template <class F> void Lifecycle::ForEachListOf(const Component& c, F&& visit) {
    if (!c.m_Started)
        visit(m_Starts);
    ForEachHookList(c.m_Hooks, visit);
}

void Lifecycle::List(Component& c) {
    ForEachListOf(c, [&](HookList& list) { list.Add(c, c.m_Order); });
}

void Lifecycle::Unlist(Component& c) {
    ForEachListOf(c, [&](HookList& list) { list.Remove(c, c.m_Order); });
}

void Lifecycle::OnComponentAdded(Component& c) {
    if (!c.sceneObject().activeInHierarchy())
        return;
    Awaken(c);
    if (c.m_Enabled && c.IsAlive() && c.sceneObject().activeInHierarchy())
        Enable(c);
}

void Lifecycle::OnEnabledChanged(Component& c) {
    if (!c.m_Awoken || !c.IsAlive() || !c.sceneObject().activeInHierarchy())
        return;
    if (c.m_Enabled && !c.m_OnEnableCalled)
        Enable(c);
    else if (!c.m_Enabled && c.m_OnEnableCalled)
        Disable(c);
}

void Lifecycle::DropHooks(Component& c, std::uint8_t hooks) {
    // A listed component leaves only those hooks' lists and keeps its place in the rest.
    if (c.m_OnEnableCalled)
        ForEachHookList(c.m_Hooks & hooks, [&](HookList& list) { list.Remove(c, c.m_Order); });
    c.m_Hooks = static_cast<std::uint8_t>(c.m_Hooks & ~hooks);
}

// ---- frame phases -----------------------------------------------------------------

void Lifecycle::RunStarts() {
    // A disabled component waits for its first enabled frame; components awoken by a
    // Start hook get their own Start in this same pass.
    m_Starts.ForEach(std::numeric_limits<std::uint64_t>::max(), [&](Component& c) {
        c.m_Started = true;
        m_Starts.Remove(c, c.m_Order);
        Guarded([&] { c.Start(); });
    });
    m_Starts.Compact();
}

template <class Hook> void Lifecycle::RunHook(HookList& list, Hook hook) {
    // Components awoken during the pass wait for their Start and the next pass.
    list.ForEach(m_NextOrder, [&](Component& c) {
        if (c.m_Started)
            Guarded([&] { (c.*hook)(); });
    });
}

void Lifecycle::RunFixedUpdate() {
    RunHook(m_FixedUpdates, &Component::FixedUpdate);
}
void Lifecycle::RunUpdate() {
    RunHook(m_Updates, &Component::Update);
}
void Lifecycle::RunLateUpdate() {
    RunHook(m_LateUpdates, &Component::LateUpdate);
}

// ---- destruction ------------------------------------------------------------------

void Lifecycle::Destroy(Object& target) {
    if (!target.IsAlive())
        return;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->m_DestroyRequested)
            return;
        object->m_DestroyRequested = true;
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->m_DestroyRequested)
            return;
        component->m_DestroyRequested = true;
    } else {
        return; // assets live for the whole run
    }
    m_DestroyQueue.emplace_back(&target);
}

void Lifecycle::DestroyImmediate(Object& target) {
    if (!target.IsAlive())
        return;
    if (auto* object = dynamic_cast<SceneObject*>(&target))
        DestroyObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Lifecycle::ProcessDestroyQueue() {
    // OnDestroy hooks may request more destruction; it is carried out in this pass too.
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) {
        Object* target = m_DestroyQueue[i].Get();
        if (target)
            DestroyImmediate(*target);
    }
    m_DestroyQueue.clear();
}

void Lifecycle::DestroyAll(Scene& scene) {
    for (SceneObject* root : scene.rootObjects())
        if (root->IsAlive())
            DestroyObjectNow(*root);
}

void Lifecycle::Unregister(Component& c) {
    if (c.m_Awoken && c.IsAlive()) {
        if (c.m_OnEnableCalled)
            Unlist(c);
        --m_LiveComponents;
    }
    m_Routines.StopAll(c);
}

void Lifecycle::DestroyObjectNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    root.ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
    // Parents before children, for both hooks.
    if (root.activeInHierarchy())
        for (SceneObject* o : subtree)
            for (size_t i = 0; i < o->m_Components.size(); ++i)
                if (Component& c = *o->m_Components[i]; c.m_OnEnableCalled)
                    Disable(c);
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->m_Components.size(); ++i)
            if (Component& c = *o->m_Components[i]; c.m_Awoken && c.IsAlive())
                Guarded([&] { c.OnDestroy(); });

    for (SceneObject* o : subtree) {
        for (auto& c : o->m_Components) {
            Unregister(*c);
            c->MarkDestroyed();
        }
        o->m_ActiveInHierarchy = false;
        o->MarkDestroyed();
    }
    // Detach from the parent without running activation logic, then free at frame end.
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
        root.transform().m_Parent = nullptr;
    }
    for (SceneObject* o : subtree)
        m_DeadObjects.push_back(o->scene().Release(*o));
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.m_OnEnableCalled)
        Disable(c);
    if (c.m_Awoken && c.IsAlive())
        Guarded([&] { c.OnDestroy(); });
    Unregister(c);
    c.MarkDestroyed();
    auto& list = c.sceneObject().m_Components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        m_DeadComponents.push_back(std::move(*it));
        list.erase(it);
        c.sceneObject().ForgetFound();
    }
}

void Lifecycle::EndFrame() {
    m_DeadComponents.clear();
    m_DeadObjects.clear();
    m_Starts.Compact();
    m_FixedUpdates.Compact();
    m_Updates.Compact();
    m_LateUpdates.Compact();
}

} // namespace hf
