#pragma once

#include "framework/action/LinearProjectile.h"

namespace hf {

class DamageableBehaviour;
class Targetable;

// A linear projectile that turns every frame to face its target (or where the target
// will be), keeping its speed. When the target leaves play it flies on straight.
class HomingLinearProjectile : public LinearProjectile {
public:
    // Passes of the leading computation.
    std::int32_t leadingPrecision = 2;
    // Aim at the leading point instead of the target.
    bool leadTarget = false;

    void SetHomingTarget(Targetable* target);
    Targetable* homingTarget() const { return m_HomingTarget.Get(); }
    // Unit direction to steer along; zero without a target.
    Vector3 GetHeading() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fire(const Vector3& firingVector) override;

    // The homing frame: steer towards the heading, or fly on without a target.
    void HomingUpdate(float deltaTime);

    Ref<Targetable> m_HomingTarget;
    Vector3 m_TargetVelocity{0.0f};

private:
    void OnTargetDied(DamageableBehaviour& target);
    void StopWatching();

    // The target whose removal this copy listens to; a pooled copy drops it before its
    // next flight, so an old target cannot clear a new one.
    Ref<DamageableBehaviour> m_Watched;
};

} // namespace hf
