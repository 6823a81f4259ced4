#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Routine.h"

#include <string>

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

    SceneObject& sceneObject() const { return *m_Object; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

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

    SceneObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_OnEnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_DestroyRequested = false;
    size_t m_Slot = 0; // position in the lifecycle's component list once awoken
};

// Entry points for engine modules that deliver notifications (physics contacts).
class ComponentHooks {
public:
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void CollisionEnter(Component& c, const Collision& collision);
};

} // namespace hf
