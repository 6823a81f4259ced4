/*
 * Forwards the events of one damageable object to event lists. Awake settles which behaviour to
 * watch, OnEnable subscribes a handler to each of its model's events and to its hit event, and
 * OnDisable takes the same handlers off again. Each handler only invokes the matching list, so a
 * derived class can override one to add to the reaction or replace it.
 */
#include "framework/DamageableListener.h"

#include "engine/scene/SceneObject.h"

namespace hf {

void DamageableListener::Awake() {
    LazyLoad();
}

void DamageableListener::LazyLoad() {
    // A reference that is already set wins over the behaviour found on this object.
    if (!damageableBehaviour)
        damageableBehaviour.Reset(GetComponent<DamageableBehaviour>());
}

void DamageableListener::OnEnable() {
    DamageableBehaviour* behaviour = damageableBehaviour.Get();
    if (!behaviour)
        return; // nothing to watch: the lists stay silent
    Damageable& model = behaviour->configuration;
    model.died.Subscribe(this, &DamageableListener::OnDeath);
    model.reachedMaxHealth.Subscribe(this, &DamageableListener::OnReachedMaxHealth);
    model.healed.Subscribe(this, &DamageableListener::OnHealed);
    model.damaged.Subscribe(this, &DamageableListener::OnDamaged);
    model.healthChanged.Subscribe(this, &DamageableListener::OnHealthChanged);
    behaviour->hit.Subscribe(this, &DamageableListener::OnHit);
    // Remembered separately because damageableBehaviour is public and may be pointed elsewhere
    // while this is enabled; OnDisable must unsubscribe from the object actually subscribed to.
    m_Subscribed.Reset(behaviour);
}

void DamageableListener::OnDisable() {
    DamageableBehaviour* behaviour = m_Subscribed.Get();
    // Cleared even when the behaviour is gone, so the next enable starts afresh.
    m_Subscribed.Reset();
    if (!behaviour)
        return;
    Damageable& model = behaviour->configuration;
    model.died.Unsubscribe(this, &DamageableListener::OnDeath);
    model.reachedMaxHealth.Unsubscribe(this, &DamageableListener::OnReachedMaxHealth);
    model.healed.Unsubscribe(this, &DamageableListener::OnHealed);
    model.damaged.Unsubscribe(this, &DamageableListener::OnDamaged);
    model.healthChanged.Unsubscribe(this, &DamageableListener::OnHealthChanged);
    behaviour->hit.Unsubscribe(this, &DamageableListener::OnHit);
}

void DamageableListener::OnDeath(HealthChangeInfo) {
    // The list takes no arguments, so the health change record ends here.
    died.Invoke();
}

void DamageableListener::OnReachedMaxHealth() {
    reachedMaxHealth.Invoke();
}

void DamageableListener::OnHealed(HealthChangeInfo info) {
    healed.Invoke(info);
}

void DamageableListener::OnDamaged(HealthChangeInfo info) {
    damaged.Invoke(info);
}

void DamageableListener::OnHealthChanged(HealthChangeInfo info) {
    healthChanged.Invoke(info);
}

void DamageableListener::OnHit(HitInfo info) {
    hit.Invoke(info);
}

} // namespace hf
