#pragma once

#include "framework/DamageableBehaviour.h"

namespace hf {

// Base of the components that present one health model in the scene. The model lives in
// its behaviour, so it is held through that behaviour: a destroyed owner counts as no
// model, and the subscription is dropped only while the owner still exists.
class DamageablePresenter : public Component {
public:
    // The watched object. Designer reference; unset, the nearest one on this object or above.
    Ref<DamageableBehaviour> damageableBehaviour;

    // Stops listening to the model watched so far and listens to this one's (none: no model).
    void AssignDamageable(DamageableBehaviour* owner);
    // The watched health model, or null.
    Damageable* damageable() const { return m_Damageable ? &m_Damageable->configuration : nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override { AssignDamageable(nullptr); }

    virtual void Listen(Damageable& damageable) = 0;
    virtual void StopListening(Damageable& damageable) = 0;

private:
    Ref<DamageableBehaviour> m_Damageable;
};

} // namespace hf
