#pragma once

#include "engine/render/ParticleSystem.h"
#include "framework/DamageablePresenter.h"

namespace hf {

// Plays a pooled particle effect where its object dies.
class DeathEffect : public DamageablePresenter {
public:
    // None: a death shows nothing.
    Ref<ParticleSystem> deathParticleSystemPrefab;
    // Added to the object's world position.
    Vector3 deathEffectOffset{0.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("damageableBehaviour", damageableBehaviour);
        v.Field("deathParticleSystemPrefab", deathParticleSystemPrefab);
        v.Field("deathEffectOffset", deathEffectOffset, {-1.0e4, 1.0e4});
    }

protected:
    void Listen(Damageable& damageable) override { damageable.died.Subscribe(this, &DeathEffect::OnDied); }
    void StopListening(Damageable& damageable) override {
        damageable.died.Unsubscribe(this, &DeathEffect::OnDied);
    }
    void OnDied(HealthChangeInfo info);
};

} // namespace hf
