/*
 * Connects components to the running engine's lifecycle: enabling, hook removal and routines are
 * forwarded there, while state such as the enabled flag stays in the component. ComponentHooks
 * lets other modules deliver contact notifications through the same kind of guard the lifecycle
 * uses.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_Object->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    // The flag changes before the lifecycle is told, because OnEnabledChanged reads it to choose
    // between enabling and disabling.
    m_Enabled = enabled;
    Lifecycle::Current().OnEnabledChanged(*this);
}

void Component::SkipFixedUpdate() {
    // DropHooks clears this bit, so a repeated call does nothing.
    if (m_Hooks & k_FixedUpdateHook)
        Lifecycle::Current().DropHooks(*this, k_FixedUpdateHook);
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && m_Enabled && m_Object->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object may still
    // start a routine.
    if (!IsAlive() || !m_Object->activeInHierarchy())
        throw InvalidOperationError("Routine couldn't be started because the object '" + m_Object->name() +
                                    "' is inactive!");
    return Lifecycle::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Lifecycle::Current().routines().Stop(id);
}
void Component::StopAllRoutines() {
    Lifecycle::Current().routines().StopAll(*this);
}

void Component::Reflect(FieldVisitor&) {}

std::string Component::typeName() const {
    return TypeRegistry::Get().NameOf(*this);
}

std::string Component::ToString() const {
    return m_Object->name() + " (" + typeName() + ")";
}

bool ComponentHooks::HearsTriggers(const SceneObject& o) {
    // The mask is tested bit by bit: 10 (update 2 plus trigger 8) & 8 gives 8, so true, while 18 &
    // 8 gives 0.
    return (o.m_ComponentHooks & Component::k_TriggerHooks) != 0;
}

bool ComponentHooks::HearsCollisions(const SceneObject& o) {
    return (o.m_ComponentHooks & Component::k_CollisionHook) != 0;
}

void ComponentHooks::TriggerEnter(Component& c, Collider& other) {
    // Only errors derived from std::exception are logged and stopped here; anything else reaches
    // the caller.
    try {
        c.OnTriggerEnter(other);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void ComponentHooks::TriggerExit(Component& c, Collider& other) {
    try {
        c.OnTriggerExit(other);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void ComponentHooks::CollisionEnter(Component& c, const Collision& collision) {
    try {
        c.OnCollisionEnter(collision);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

} // namespace hf
