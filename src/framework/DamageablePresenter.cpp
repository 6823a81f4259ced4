#include "framework/DamageablePresenter.h"

namespace hf {

void DamageablePresenter::Awake() {
    if (damageableBehaviour)
        AssignDamageable(damageableBehaviour.Get());
}

void DamageablePresenter::AssignDamageable(DamageableBehaviour* owner) {
    if (Damageable* previous = damageable())
        StopListening(*previous);
    m_Damageable.Reset(owner);
    if (Damageable* current = damageable())
        Listen(*current);
}

} // namespace hf
