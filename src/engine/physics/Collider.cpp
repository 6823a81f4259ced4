/*
 * Ties a collider to the physics world through its life: enabling registers it, disabling
 * unregisters it and destruction makes the world forget it, each skipped when there is no world to
 * find. Closest-point queries are worked out here on the scaled shape, while ray queries go to the
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/scene/ChangeClock.h"
#include "engine/scene/SceneObject.h"

namespace hf {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger)
        return;
    // Stored before the collider is registered again, so that Register runs with the new value.
    m_IsTrigger = trigger;
    // A trigger and a solid volume pair up differently, so the collider starts afresh.
    if (m_Proxy)
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->Unregister(*this);
            world->Register(*this);
        }
}

Rigidbody* Collider::attachedRigidbody() const {
    // The climb starts at the collider's own object, and a disabled body is passed over in favour
    // of one further up.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 origin = t.position();
    const ColliderShape scaled = shape().Scaled(t.lossyScale());
    // Only rotation and position are undone, because the shape already carries the scale.
    const Vector3 local = glm::inverse(rotation) * (point - origin);
    return origin + rotation * ClosestPointOnShape(scaled, local);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->RaycastCollider(*this, ray, hit, maxDistance);
}

void Collider::Reflect(FieldVisitor& visitor) {
    visitor.Field("isTrigger", m_IsTrigger);
}

void Collider::ShapeChanged() {
    ++m_ShapeVersion;
    ChangeClock::TickSettings(sceneObject());
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Forget(*this);
}

} // namespace hf
