/*
 * Static shorthands for the physics world: each call fetches it through PhysicsWorld::Get and
 * passes its arguments on unchanged, so no state is kept here.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace hf {

// Queries and settings of the running physics world, for game code.
class Physics {
public:
    // Returned by value, so altering the result does not touch the world; SetGravity does that.
    static Vector3 gravity() { return PhysicsWorld::Get().gravity(); }
    static void SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

    // Defaults fill in from the right: to choose only the trigger setting, a caller must also give
    // the distance and the layer mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = k_UnlimitedDistance,
                        std::uint32_t layerMask = Layers::k_All,
                        QueryTriggers triggers = QueryTriggers::Collide) {
        return PhysicsWorld::Get().Raycast(ray, hit, maxDistance, layerMask, triggers);
    }
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = k_UnlimitedDistance, std::uint32_t layerMask = Layers::k_All,
                           QueryTriggers triggers = QueryTriggers::Collide) {
        return PhysicsWorld::Get().SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
    }
    // The caller owns the memory behind results and fixes its length before the call; the world's
    // count is returned as it is.
    static std::size_t OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                     std::uint32_t layerMask = Layers::k_All,
                                     QueryTriggers triggers = QueryTriggers::Collide) {
        return PhysicsWorld::Get().OverlapSphere(center, radius, results, layerMask, triggers);
    }
    static Vector3 ClosestPoint(const Collider& collider, const Vector3& point) {
        return PhysicsWorld::Get().ClosestPoint(collider, point);
    }
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) {
        PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
    }
    static bool GetIgnoreCollision(const Collider& a, const Collider& b) {
        return PhysicsWorld::Get().GetIgnoreCollision(a, b);
    }
};

} // namespace hf
