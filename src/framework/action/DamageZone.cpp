/*
 * Passes a hit on in two directions: the scaled damage goes to the health model through
 * AttackCredit, then the damager is told where it landed.
 */
#include "framework/action/DamageZone.h"

#include "engine/scene/SceneObject.h"
#include "framework/DamageableBehaviour.h"
#include "framework/action/AttackCredit.h"
#include "framework/action/Damager.h"

namespace hf {

void DamageZone::Reflect(FieldVisitor& v) {
    v.Field("damageableBehaviour", damageableBehaviour);
    v.Field("damageScale", damageScale, {0.0, 1.0e6});
}

void DamageZone::LazyLoad() {
    // An assigned model wins over the lookup, which is repeated on the next hit while it finds
    // nothing.
    if (!damageableBehaviour)
        damageableBehaviour.Reset(GetComponent<DamageableBehaviour>());
}

void DamageZone::Receive(Damager& damager, const Vector3& point) {
    LazyLoad();
    DamageableBehaviour* receiver = damageableBehaviour.Get();
    // Damage 10 in a zone scaled 1.5 is dealt as 15.
    if (receiver)
        AttackCredit::Deal(*receiver, ScaleDamage(damager.damage), point, damager.alignmentProvider(),
                           damager.source);
    damager.HasDamaged(point, receiver ? receiver->configuration.alignmentProvider() : nullptr);
}

} // namespace hf
