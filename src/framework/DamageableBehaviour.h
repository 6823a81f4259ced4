#pragma once

#include "engine/scene/Component.h"
#include "framework/Damageable.h"
#include "framework/HitInfo.h"

namespace hf {

// The scene component that owns a health model and turns its death into the object's
// removal from play.
class DamageableBehaviour : public Component {
public:
    Damageable configuration;

    Event<HitInfo> hit;
    Event<DamageableBehaviour&> removed;
    Event<DamageableBehaviour&> died;

    bool isDead() const { return configuration.isDead(); }
    virtual Vector3 position() const;

    // Raises `hit` whether or not the damage was accepted.
    virtual void TakeDamage(float damageValue, const Vector3& damagePoint,
                            const IAlignmentProvider* alignment);
    // Unaligned damage of exactly the remaining health: a living object always dies.
    virtual void Kill();
    virtual void Remove();

    void Reflect(FieldVisitor& v) override { v.Field("configuration", configuration); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // What death leads to once `died` has been raised: leaving play. Kinds that stay in
    // place when dead replace it.
    virtual void OnDeath() { Remove(); }

private:
    void OnConfigurationDied(HealthChangeInfo info);
};

} // namespace hf
