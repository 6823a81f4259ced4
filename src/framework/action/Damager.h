#pragma once

#include "engine/scene/Component.h"
#include "framework/HealthChangeInfo.h"
#include "framework/SerializableInterface.h"

#include <functional>

namespace hf {

// What deals damage: a projectile, an attack, an agent's body. Carries the amount and
// the attacker's alignment to whatever receives the hit.
class Damager : public Component {
public:
    float damage = 0.0f;
    // Run after a receiver applied this damager's hit, whether or not it hurt.
    std::function<void(const Vector3&)> hasDamaged;
    SerializableIAlignmentProvider alignment;

    const IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }

    // Negative amounts are ignored.
    void SetDamage(float damageAmount);
    void HasDamaged(const Vector3& point, const IAlignmentProvider* otherAlignment);

    void Reflect(FieldVisitor& v) override {
        v.Field("damage", damage, k_HealthRange);
        v.Field("alignment", alignment);
    }
};

} // namespace hf
