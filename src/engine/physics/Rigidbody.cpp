/*
 * Keeps a body's settings in plain fields and pushes changes to the physics world while m_State is
 * set, that is, while the body is attached. Most setters store the value and call ApplySettings,
 * but the kinematic flag needs a detach and a new attach. Velocities go directly to the Bullet
 * body when there is one, and the pose goes through the transform alone. Enabling attaches the
 * body, disabling detaches it and destruction makes the world forget it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/scene/Transform.h"

namespace hf {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    m_Mass = mass;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    m_Drag = drag;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_CollisionDetection = mode;
    ApplySettings();
}

// Only dynamic bodies own a btRigidBody, so a change of this flag means rejoining the world, and
// an unchanged value returns early to avoid that.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic)
        return;
    m_IsKinematic = kinematic;
    Reattach();
}

// Detach has to come first, since Attach ignores a body whose m_State is still set. A body that is
// not attached needs nothing: OnEnable attaches it with the current flag.
void Rigidbody::Reattach() {
    if (!m_State)
        return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Detach(*this);
        world->Attach(*this);
    }
}

void Rigidbody::ApplySettings() {
    if (m_State)
        if (PhysicsWorld* world = PhysicsWorld::Find())
            world->ApplyBodySettings(*this);
}

// For an attached dynamic body this is Bullet's live value, already changed by gravity and
// contacts; a kinematic or detached body gives the last value set.
Vector3 Rigidbody::velocity() const {
    if (m_State && m_State->body)
        return physics::ToVector3(m_State->body->getLinearVelocity());
    return m_Velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    m_Velocity = velocity;
    if (m_State && m_State->body) {
        m_State->body->setLinearVelocity(physics::ToBt(velocity));
        // Bullet lets resting bodies sleep, and setting a velocity does not wake them; without
        // this call a sleeping body would stay put.
        m_State->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_State && m_State->body)
        return physics::ToVector3(m_State->body->getAngularVelocity());
    return m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    m_AngularVelocity = velocity;
    if (m_State && m_State->body) {
        m_State->body->setAngularVelocity(physics::ToBt(velocity));
        m_State->body->activate(true);
    }
}

// The transform is the one truth for the pose: the world reads it before each step
// and dynamic bodies write it back after.
Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}

// Velocities are not visited, so they count as runtime state and not as settings.
void Rigidbody::Reflect(FieldVisitor& visitor) {
    visitor.Field("mass", m_Mass, {1.0e-4, 1.0e6});
    visitor.Field("drag", m_Drag, {0, 1.0e4});
    visitor.Field("angularDrag", m_AngularDrag, {0, 1.0e4});
    visitor.Field("useGravity", m_UseGravity);
    visitor.Field("isKinematic", m_IsKinematic);
    visitor.Field("collisionDetectionMode", m_CollisionDetection);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Attach(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Detach(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Forget(*this);
}

} // namespace hf
