/*
 * Launches a body and pushes it along its facing. The three public launch methods move the object
 * first, work out a velocity and meet in the virtual Fire, which a subclass can extend or refuse.
 * After that Update just applies acceleration, and the physics body carries the motion.
 */
#include "framework/action/LinearProjectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/Ballistics.h"

namespace hf {

void LinearProjectile::Reflect(FieldVisitor& v) {
    v.Field("acceleration", acceleration, {-1.0e4, 1.0e4});
    v.Field("startSpeed", startSpeed, k_SpeedRange);
}

void LinearProjectile::Awake() {
    m_Rigidbody.Reset(GetComponent<Rigidbody>());
}

void LinearProjectile::FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) {
    MoveTo(startPoint);
    Fire(Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(const Vector3& startPoint, const Vector3& fireVector) {
    MoveTo(startPoint);
    // A zero speed would lose the direction. At 0.001 the squared length is about 1e-6, still
    // above the 1e-12 that Face requires, so the object turns.
    if (startSpeed == 0.0f)
        startSpeed = 0.001f;
    const float length = glm::length(fireVector);
    Fire(length > 0.0f ? fireVector / length * startSpeed : Vector3{0.0f});
}

void LinearProjectile::FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) {
    MoveTo(startPoint);
    // Overwrites the configured speed, so a later FireInDirection launches at this one.
    startSpeed = glm::length(fireVelocity);
    Fire(fireVelocity);
}

void LinearProjectile::Fire(const Vector3& firingVector) {
    m_Fired = true;
    Face(firingVector);
    SetBodyVelocity(firingVector);
    // Raised last, so subscribers see the final position, rotation and velocity.
    fired.Raise();
}

void LinearProjectile::Update() {
    if (m_Fired)
        Accelerate(Time::Get().deltaTime);
}

void LinearProjectile::Accelerate(float deltaTime) {
    // Acceleration 4 over 0.02 seconds adds 0.08 along the facing; a negative value slows the
    // flight and can reverse it.
    if (acceleration != 0.0f)
        SetBodyVelocity(bodyVelocity() + transform().forward() * acceleration * deltaTime);
}

void LinearProjectile::MoveTo(const Vector3& point) {
    transform().SetPosition(point);
}

void LinearProjectile::Face(const Vector3& direction) {
    if (glm::dot(direction, direction) > 1e-12f && Ballistics::IsFinite(direction))
        transform().SetRotation(LookRotation(direction));
}

Vector3 LinearProjectile::bodyVelocity() const {
    const Rigidbody* body = m_Rigidbody.Get();
    return body ? body->velocity() : Vector3{0.0f};
}

void LinearProjectile::SetBodyVelocity(const Vector3& velocity) {
    Rigidbody* body = m_Rigidbody.Get();
    // A velocity that is not finite is dropped and the body keeps its previous one.
    if (body && Ballistics::IsFinite(velocity))
        body->SetVelocity(velocity);
}

} // namespace hf
