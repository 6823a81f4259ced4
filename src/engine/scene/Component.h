#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace hf {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Base of every scene component. The engine calls the hooks; each call is guarded so
// that an error ends that hook only.
//
// Order: Awake when the object first becomes active in the hierarchy; OnEnable each
// time the component becomes enabled and active; Start once, before the first
// per-frame call; then FixedUpdate per physics step, Update and LateUpdate per frame;
// OnDisable when it stops being enabled and active; OnDestroy last.
class Component : public Object {
public:
    ~Component() override;

    // Makes a component of type T, noting which per-frame hooks T implements so the
    // lifecycle calls those alone. A component made otherwise is called for every hook.
    template <class T, class... A> static std::unique_ptr<T> Create(A&&... args);

    SceneObject& sceneObject() const { return *m_Object; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // For a type whose FixedUpdate only some of its objects need: this one is left out of
    // the fixed-update pass from now on.
    void SkipFixedUpdate();

    // Routines resume after a wait; they end when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The designer fields, in declaration order (see FieldVisitor).
    virtual void Reflect(FieldVisitor& visitor);
    // What makes this component's loaded data unusable, checked once its scene file is
    // read and its references bound; empty when nothing does.
    virtual std::string ValidateLoaded() const { return {}; }
    std::string ToString() const override;
    // The registered type name, e.g. "PoolManager".
    std::string typeName() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class ComponentHooks;

    // The per-frame hooks, as bits of the lifecycle's lists, and whether a trigger hook
    // (enter or exit) or the collision hook is the type's own.
    static constexpr std::uint8_t k_FixedUpdateHook = 1, k_UpdateHook = 2, k_LateUpdateHook = 4;
    static constexpr std::uint8_t k_TriggerHooks = 8, k_CollisionHook = 16;
    static constexpr std::uint8_t k_AllHooks =
        k_FixedUpdateHook | k_UpdateHook | k_LateUpdateHook | k_TriggerHooks | k_CollisionHook;

    SceneObject* m_Object = nullptr;
    std::uint8_t m_Hooks = k_AllHooks; // the hooks its type implements
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_OnEnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_DestroyRequested = false;
    std::uint64_t m_Order = 0; // rank in the order of awakening, once awoken
};

template <class T, class... A> std::unique_ptr<T> Component::Create(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // A hook T does not override still names this class's empty one; an override names
    // T's (or an ancestor's), which is either inaccessible here or of another type.
    constexpr bool fixedUpdate = !requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    };
    constexpr bool update = !requires {
        requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    };
    constexpr bool lateUpdate = !requires {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    };
    constexpr bool triggerEnter = !requires {
        requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
    };
    constexpr bool triggerExit = !requires {
        requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
    };
    constexpr bool collisionEnter = !requires {
        requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>;
    };
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->m_Hooks = static_cast<std::uint8_t>(
        (fixedUpdate ? k_FixedUpdateHook : 0) | (update ? k_UpdateHook : 0) |
        (lateUpdate ? k_LateUpdateHook : 0) | (triggerEnter || triggerExit ? k_TriggerHooks : 0) |
        (collisionEnter ? k_CollisionHook : 0));
    return component;
}

// Entry points for engine modules that deliver notifications (physics contacts).
class ComponentHooks {
public:
    // False when the component's type has no trigger hook, or no collision hook, of its own:
    // it need not be asked. An object none of whose components ever had one need not be
    // asked either.
    static bool HearsTriggers(const Component& c) { return (c.m_Hooks & Component::k_TriggerHooks) != 0; }
    static bool HearsCollisions(const Component& c) { return (c.m_Hooks & Component::k_CollisionHook) != 0; }
    static bool HearsTriggers(const SceneObject& o);
    static bool HearsCollisions(const SceneObject& o);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void CollisionEnter(Component& c, const Collision& collision);
};

} // namespace hf
