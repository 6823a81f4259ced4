/*
 * Steers a fired projectile by turning its facing and rebuilding the body's velocity along it. The
 * target has to be set before firing, since Fire refuses to launch without one and is also where
 * the target's removal gets subscribed to. FixedUpdate samples the target's velocity, which
 * GetHeading uses when leading. Removal or disabling clears the target.
 */
#include "framework/action/HomingLinearProjectile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/Ballistics.h"

namespace hf {

void HomingLinearProjectile::Reflect(FieldVisitor& v) {
    LinearProjectile::Reflect(v);
    v.Field("leadingPrecision", leadingPrecision, {0, 16});
    v.Field("leadTarget", leadTarget);
}

void HomingLinearProjectile::SetHomingTarget(Targetable* target) {
    m_HomingTarget.Reset(target);
}

Vector3 HomingLinearProjectile::GetHeading() const {
    const Targetable* target = m_HomingTarget.Get();
    if (!target)
        return Vector3{0.0f};
    const Vector3 own = transform().position();
    Vector3 aim = target->position();
    if (leadTarget)
        aim = Ballistics::CalculateLinearLeadingTargetPoint(
            own, aim, m_TargetVelocity, glm::length(bodyVelocity()), acceleration, leadingPrecision);
    const Vector3 line = aim - own;
    const float length = glm::length(line);
    // On top of the aim point there is no usable direction; Face ignores the zero vector, so the
    // rotation holds.
    return length > 1e-6f ? line / length : Vector3{0.0f};
}

void HomingLinearProjectile::FixedUpdate() {
    if (const Targetable* target = m_HomingTarget.Get())
        m_TargetVelocity = target->velocity();
}

void HomingLinearProjectile::Fire(const Vector3& firingVector) {
    Targetable* target = m_HomingTarget.Get();
    if (!target) {
        Log::Error("Homing target has not been specified. Aborting fire.");
        return;
    }
    // Drops the subscription of an earlier firing first, so firing twice at one target does not
    // leave two handlers.
    StopWatching();
    target->removed.Subscribe(this, &HomingLinearProjectile::OnTargetDied);
    m_Watched.Reset(target);
    LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::Update() {
    if (m_Fired)
        HomingUpdate(Time::Get().deltaTime);
}

void HomingLinearProjectile::HomingUpdate(float deltaTime) {
    if (!m_HomingTarget) {
        Face(bodyVelocity());
        return;
    }
    Face(GetHeading());
    // Only the direction changes: a speed of 10 stays 10 after the turn, and acceleration then
    // acts along the new facing.
    SetBodyVelocity(transform().forward() * glm::length(bodyVelocity()));
    Accelerate(deltaTime);
}

void HomingLinearProjectile::OnTargetDied(DamageableBehaviour& target) {
    target.removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetDied);
    if (m_Watched == &target)
        m_Watched.Reset();
    // The target may have been replaced since firing, so the removed one clears it only if it is
    // still current.
    if (static_cast<DamageableBehaviour*>(m_HomingTarget.Get()) == &target)
        m_HomingTarget.Reset();
}

void HomingLinearProjectile::StopWatching() {
    if (DamageableBehaviour* watched = m_Watched.Get())
        watched->removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetDied);
    m_Watched.Reset();
}

void HomingLinearProjectile::OnDisable() {
    StopWatching();
    m_HomingTarget.Reset();
    // Stops Update from steering a reused copy until its next Fire.
    m_Fired = false;
}

void HomingLinearProjectile::OnDestroy() {
    StopWatching();
}

} // namespace hf
