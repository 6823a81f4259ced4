/*
 * Answers a death by fetching a particle effect through Poolable and playing it at this object's
 * position plus an offset.
 */
#include "framework/DeathEffect.h"

#include "engine/scene/Transform.h"
#include "framework/Poolable.h"

namespace hf {

void DeathEffect::OnDied(HealthChangeInfo) {
    const ParticleSystem* prefab = deathParticleSystemPrefab.Get();
    if (!prefab)
        return;
    auto* effect = Poolable::TryGetPoolable<ParticleSystem>(prefab->sceneObject());
    if (!effect)
        return;
    // Placed before Play, so that the effect starts at the right spot.
    effect->transform().SetPosition(transform().position() + deathEffectOffset);
    effect->Play();
}

} // namespace hf
