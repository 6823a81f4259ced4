#include "framework/Targetable.h"

#include "engine/core/Time.h"

namespace hf {

Transform& Targetable::targetableTransform() const {
    if (SceneObject* aim = targetTransform.Get())
        return aim->transform();
    return transform();
}

Vector3 Targetable::position() const {
    return targetableTransform().position();
}

void Targetable::ResetPositionData() {
    m_CurrentPosition = m_PreviousPosition = position();
}

void Targetable::Awake() {
    DamageableBehaviour::Awake();
    // Targetters, attacks and missiles aimed at this object watch its removal and leave
    // again in each of its lives: the lists are made with the object, and their storage
    // goes back to the other objects' at each removal.
    removed.Reserve(1);
    ResetPositionData();
}

void Targetable::FixedUpdate() {
    m_CurrentPosition = position();
    SetVelocity((m_CurrentPosition - m_PreviousPosition) / Time::Get().fixedDeltaTime);
    m_PreviousPosition = m_CurrentPosition;
}

} // namespace hf
