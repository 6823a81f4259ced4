/*
 * Fronts the simulation held in m_Scene: stepping, gravity, casts, overlaps and ignored pairs are
 * handed straight on to it, while ClosestPoint is answered by the collider itself. Components
 * reach the world through Find, which may give null, or Get, which throws instead. For a collider
 * m_Proxy, and for a body m_State, shows whether it is in the simulation, and several registration
 * calls do nothing when that pointer says there is no work.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/scene/Engine.h"

namespace hf {

// The scene is built from the engine's project, so Engine::Get() must already work when a world is
// constructed.
PhysicsWorld::PhysicsWorld() : m_Scene(std::make_unique<physics::PhysicsScene>(Engine::Get().project())) {}
// Defaulted here and not in the header, where PhysicsScene is only declared: unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld* world = Find();
    if (!world)
        throw InvalidOperationError("No physics world is running.");
    return *world;
}

void PhysicsWorld::FixedStep(float dt) {
    m_Scene->Step(dt);
}

Vector3 PhysicsWorld::gravity() const {
    return m_Scene->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_Scene->SetGravity(gravity);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           QueryTriggers triggers) {
    return m_Scene->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              std::uint32_t layerMask, QueryTriggers triggers) {
    return m_Scene->SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                        std::uint32_t layerMask, QueryTriggers triggers) {
    return m_Scene->OverlapSphere(center, radius, results, layerMask, triggers);
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& point) const {
    return collider.ClosestPoint(point);
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit,
                                   float maxDistance) {
    return m_Scene->RaycastCollider(collider, ray, hit, maxDistance);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    m_Scene->IgnoreCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return m_Scene->IsIgnored(a, b);
}

void PhysicsWorld::Register(Collider& collider) {
    m_Scene->Register(collider);
}

// The scene takes the proxy, not the collider, so a collider without one is passed over.
void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_Proxy)
        m_Scene->Unregister(*collider.m_Proxy);
}

void PhysicsWorld::Forget(Collider& collider) {
    m_Scene->Forget(collider);
}

// A body that is already attached is left as it is; to be set up anew it must go through Detach
// first.
void PhysicsWorld::Attach(Rigidbody& body) {
    if (!body.m_State)
        m_Scene->Attach(body);
}

void PhysicsWorld::Detach(Rigidbody& body) {
    if (body.m_State)
        m_Scene->Detach(*body.m_State);
}

// Has no m_State test, unlike Detach, because a detached body can still have a kept state.
void PhysicsWorld::Forget(Rigidbody& body) {
    m_Scene->Forget(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    if (body.m_State)
        m_Scene->ApplyBodySettings(*body.m_State);
}

} // namespace hf
