#pragma once

#include "engine/scene/Component.h"
#include "framework/action/Ballistics.h"
#include "framework/action/IProjectile.h"

#include <span>
#include <vector>

namespace hf {

class Collider;
class Rigidbody;

// A shell on a gravity arc from a computed launch velocity, facing along its flight. It
// may pass through listed scenery for a short time after launch.
class BallisticProjectile : public Component, public IProjectile {
public:
    BallisticArcHeight arcPreference = BallisticArcHeight::UseLow;
    BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
    // Degrees above the horizontal: given with UseLaunchAngle, computed with UseLaunchSpeed.
    float firingAngle = 45.0f;
    // Given with UseLaunchSpeed, computed with UseLaunchAngle.
    float startSpeed = 10.0f;
    float collisionIgnoreTime = 0.35f;

    // The launch velocity from `startPoint` that reaches `targetPoint` in this shell's
    // mode; zero when there is none. Writes the computed angle or speed.
    Vector3 FireVector(const Vector3& startPoint, const Vector3& targetPoint);
    void FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) override;
    void FireInDirection(const Vector3& startPoint, const Vector3& fireVector) override;
    void FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) override;
    // Lets the shell pass through these volumes for collisionIgnoreTime.
    void IgnoreCollision(std::span<const Ref<Collider>> collidersToIgnore);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    virtual void Fire(const Vector3& firingVector);

private:
    void EndPassThrough();

    bool m_Fired = false;
    bool m_IgnoringCollsions = false;
    float m_CollisionIgnoreCount = 0.0f;
    Ref<Rigidbody> m_Rigidbody;
    std::vector<Ref<Collider>> m_CollidersIgnoring;
    std::vector<Ref<Collider>> m_Colliders;
};

} // namespace hf
