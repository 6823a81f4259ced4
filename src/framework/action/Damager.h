#pragma once

#include "engine/scene/Component.h"
#include "framework/HealthChangeInfo.h"
#include "framework/SerializableInterface.h"

#include <functional>
#include <string>

namespace hf {

// What deals damage: a projectile, an attack, an agent's body. Carries the amount and
// the attacker's alignment to whatever receives the hit.
class Damager : public Component {
public:
    float damage = 0.0f;
    // Run after a receiver applied this damager's hit, whether or not it hurt.
    std::function<void(const Vector3&)> hasDamaged;
    // Chance of showing collisionParticles on a collision: 0 never, 1 always.
    float chanceToSpawnCollisionPrefab = 1.0f;
    // Effect template played where the damager collides (and where a hit lands).
    Ref<SceneObject> collisionParticles;
    SerializableIAlignmentProvider alignment;
    // Who the hits are credited to in the run report; set by the launching ability.
    std::string source;

    const IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

    // Negative amounts are ignored.
    void SetDamage(float damageAmount);
    void HasDamaged(const Vector3& point, const IAlignmentProvider* otherAlignment);

    void Reflect(FieldVisitor& v) override {
        v.Field("damage", damage, k_HealthRange);
        v.Field("chanceToSpawnCollisionPrefab", chanceToSpawnCollisionPrefab, k_FractionRange);
        v.Field("collisionParticles", collisionParticles);
        v.Field("alignment", alignment);
    }

protected:
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace hf
