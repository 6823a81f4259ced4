#include "framework/action/Damager.h"

namespace hf {

void Damager::SetDamage(float damageAmount) {
    if (damageAmount >= 0.0f)
        damage = damageAmount;
}

void Damager::HasDamaged(const Vector3& point, const IAlignmentProvider*) {
    if (hasDamaged)
        hasDamaged(point);
}

} // namespace hf
