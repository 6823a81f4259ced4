#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace hf {

namespace physics {
struct RigidbodyState;
class PhysicsScene;
} // namespace physics

enum class CollisionDetectionMode { Discrete, Continuous };

// Makes the colliders of its object and its children one body. A dynamic body moves
// under gravity and contacts and writes its pose back to the transform after each step;
// a kinematic body follows its transform and pushes dynamic bodies without being pushed.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_Mass; }
    void SetMass(float mass);
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    CollisionDetectionMode collisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class physics::PhysicsScene;
    void Reattach();
    void ApplySettings();

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    CollisionDetectionMode m_CollisionDetection = CollisionDetectionMode::Discrete;
    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
    physics::RigidbodyState* m_State = nullptr; // set while attached to the world
    // Its state and body in the world wait with it while it is away (a pooled copy).
    std::unique_ptr<physics::RigidbodyState> m_KeptState;
};

} // namespace hf

HF_ENUM_NAMES(hf::CollisionDetectionMode, {0, "Discrete"}, {1, "Continuous"});
