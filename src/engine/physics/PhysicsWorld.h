#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/scene/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace hf {

class Collider;
class Rigidbody;
namespace physics {
class PhysicsScene;
}

// The physics server: owns the simulation, keeps it in step with the scene, and after
// every fixed step tells the components of both objects about triggers entered and left
// and collisions begun. Colliders and bodies register themselves while enabled.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world; Find returns null when there is none.
    static PhysicsWorld* Find();
    static PhysicsWorld& Get();

    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Closest hit along the ray within maxDistance, on the layers of `layerMask`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = k_UnlimitedDistance,
                 std::uint32_t layerMask = Layers::k_All, QueryTriggers triggers = QueryTriggers::Collide);
    // Closest hit of a sphere of `radius` swept along the ray.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = k_UnlimitedDistance,
                    std::uint32_t layerMask = Layers::k_All, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders whose shapes touch the sphere, written into `results` until it is full;
    // returns how many were written. Allocates nothing.
    std::size_t OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                              std::uint32_t layerMask = Layers::k_All,
                              QueryTriggers triggers = QueryTriggers::Collide);
    Vector3 ClosestPoint(const Collider& collider, const Vector3& point) const;
    bool RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance);
    // Switches contacts and trigger reports between two colliders off or back on.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Registration, called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    void Forget(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);

private:
    std::unique_ptr<physics::PhysicsScene> m_Scene;
};

} // namespace hf
