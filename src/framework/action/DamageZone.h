#pragma once

#include "engine/scene/Component.h"

namespace hf {

class Damager;
class DamageableBehaviour;

// The receiving side of damage: turns a contact with a Damager into a damage request on
// a health model, scaled by the zone.
class DamageZone : public Component {
public:
    // The health model hit; the one on the zone's own object when unset.
    Ref<DamageableBehaviour> damageableBehaviour;
    float damageScale = 1.0f;

    float ScaleDamage(float damage) const { return damageScale * damage; }
    void LazyLoad();

    void Reflect(FieldVisitor& v) override;

protected:
    DamageZone() = default;
    // Applies the damager's hit at `point`; without a health model only the damager hears of it.
    void Receive(Damager& damager, const Vector3& point);
};

} // namespace hf
