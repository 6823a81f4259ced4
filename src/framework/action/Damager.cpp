/*
 * Holds the attacking side's reactions: a callback once a receiver has handled the hit, and a
 * chance-based particle effect on solid collisions.
 */
#include "framework/action/Damager.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/PoolableEffect.h"

namespace hf {

void Damager::SetDamage(float damageAmount) {
    // The comparison also rejects NaN, leaving the old damage in place.
    if (damageAmount >= 0.0f)
        damage = damageAmount;
}

void Damager::HasDamaged(const Vector3& point, const IAlignmentProvider*) {
    if (hasDamaged)
        hasDamaged(point);
}

void Damager::OnCollisionEnter(const Collision&) {
    const SceneObject* effect = collisionParticles.Get();
    if (!effect || chanceToSpawnCollisionPrefab <= 0.0f)
        return;
    // A chance of 1 skips the draw; at 0.25, a draw of 0.6 shows nothing.
    if (chanceToSpawnCollisionPrefab < 1.0f && Random::value() > chanceToSpawnCollisionPrefab)
        return;
    PoolableEffect::PlayAt(*effect, transform().position());
}

} // namespace hf
