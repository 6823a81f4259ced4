#pragma once

#include "engine/core/EventList.h"
#include "framework/DamageableBehaviour.h"

namespace hf {

using HealthChangeEvent = EventList<HealthChangeInfo>;
using HitEvent = EventList<HitInfo>;

// Re-raises the health events of a damageable object as event lists that level designers
// wire to sounds, animations and other reactions in the scene files.
class DamageableListener : public Component {
public:
    // The watched object; the one on the same object when not given.
    Ref<DamageableBehaviour> damageableBehaviour;
    HealthChangeEvent damaged;
    HealthChangeEvent healed;
    EventList<> died;
    EventList<> reachedMaxHealth;
    HealthChangeEvent healthChanged;
    HitEvent hit;

    void Reflect(FieldVisitor& v) override {
        v.Field("damageableBehaviour", damageableBehaviour);
        v.Field("damaged", damaged);
        v.Field("healed", healed);
        v.Field("died", died);
        v.Field("reachedMaxHealth", reachedMaxHealth);
        v.Field("healthChanged", healthChanged);
        v.Field("hit", hit);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnDeath(HealthChangeInfo info);
    virtual void OnReachedMaxHealth();
    virtual void OnHealed(HealthChangeInfo info);
    virtual void OnDamaged(HealthChangeInfo info);
    virtual void OnHealthChanged(HealthChangeInfo info);
    virtual void OnHit(HitInfo info);

private:
    void LazyLoad();

    // The behaviour the handlers are subscribed to while enabled.
    Ref<DamageableBehaviour> m_Subscribed;
};

} // namespace hf
