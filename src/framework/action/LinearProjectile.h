#pragma once

#include "engine/scene/Component.h"
#include "framework/action/IProjectile.h"

namespace hf {

class Rigidbody;

// Flies straight from a start speed, optionally accelerating along its facing.
class LinearProjectile : public Component, public IProjectile {
public:
    // Units per second squared, along the facing.
    float acceleration = 0.0f;
    float startSpeed = 10.0f;

    void FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) override;
    void FireInDirection(const Vector3& startPoint, const Vector3& fireVector) override;
    void FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) override;

    Rigidbody* rigidbody() const { return m_Rigidbody.Get(); }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    virtual void Fire(const Vector3& firingVector);

    // Moves the object and its body to `point`.
    void MoveTo(const Vector3& point);
    // Turns to face along `direction`, keeping the rotation when it has no length.
    void Face(const Vector3& direction);
    Vector3 bodyVelocity() const;
    void SetBodyVelocity(const Vector3& velocity);
    void Accelerate(float deltaTime);

    bool m_Fired = false;
    Ref<Rigidbody> m_Rigidbody;
};

} // namespace hf
