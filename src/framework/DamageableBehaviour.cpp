/*
 * Connects a health model to the life of its scene object. Awake fills the health and subscribes
 * to the model's died event; a lethal TakeDamage or Kill then comes back through
 * OnConfigurationDied, which raises the component's own died and calls OnDeath.
 */
#include "framework/DamageableBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace hf {

Vector3 DamageableBehaviour::position() const {
    return transform().position();
}

void DamageableBehaviour::Awake() {
    configuration.Init();
    configuration.died.Subscribe(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::OnDestroy() {
    configuration.died.Unsubscribe(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::TakeDamage(float damageValue, const Vector3& damagePoint,
                                     const IAlignmentProvider* alignment) {
    HealthChangeInfo info;
    configuration.TakeDamage(damageValue, alignment, info);
    hit.Raise(HitInfo(info, damagePoint));
}

void DamageableBehaviour::Kill() {
    HealthChangeInfo info;
    configuration.TakeDamage(configuration.currentHealth(), nullptr, info);
}

void DamageableBehaviour::Remove() {
    // Raises healthChanged but not the model's died, so removal doesn't lead back into
    // OnConfigurationDied.
    configuration.SetHealth(0.0f);
    removed.Raise(*this);
    // Its watchers have left with the raise: their storage serves the objects in play.
    removed.ReleaseStorage();
}

void DamageableBehaviour::OnConfigurationDied(HealthChangeInfo) {
    // Raised before OnDeath, whose default raises removed: subscribers hear of the death first.
    died.Raise(*this);
    OnDeath();
}

} // namespace hf
