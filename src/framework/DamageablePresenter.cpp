#include "framework/DamageablePresenter.h"

#include "engine/scene/SceneObject.h"

namespace hf {

void DamageablePresenter::Awake() {
    // Unset, a template included under several kinds of object presents the one it is on.
    if (!damageableBehaviour)
        damageableBehaviour.Reset(GetComponentInParent<DamageableBehaviour>());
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
