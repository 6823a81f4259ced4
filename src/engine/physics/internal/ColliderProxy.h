#pragma once

#include "engine/physics/ColliderShape.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace hf {
class Collider;
class Rigidbody;
class Transform;
} // namespace hf

namespace hf::physics {

struct RigidbodyState;

// What Bullet holds of one collider's shape. It outlives the collider's registration, so
// a pooled object coming back gets its collision object and shape again.
struct ColliderGeometry {
    std::uint64_t shapeVersion = ~0ull;
    Vector3 scale{1.0f};
    ColliderShape shape; // scaled; mesh vertices point into meshVertices
    std::vector<Vector3> meshVertices;
    std::vector<std::int32_t> meshTriangles;
    std::vector<btScalar> bulletVertices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> bulletShape;
    btScalar sphereRadius = -1.0f; // the Bullet sphere's radius; negative for other shapes
    std::unique_ptr<btCollisionObject> object; // own object unless it drives a body
    int heldLeaf = -1; // while it waits, the broadphase keeps a leaf for its object (see Hold)
};

// The simulation's side of one registered collider. Slots are reused; `generation`
// tells a reused slot from the collider that held it before.
struct ColliderProxy : ColliderGeometry {
    Collider* collider = nullptr; // null while the slot is free
    const Transform* transform = nullptr; // the collider's, read without the collider
    RigidbodyState* body = nullptr;
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    int layer = 0;
    bool trigger = false;
    bool drivesBody = false; // its shape is the dynamic body's shape
    std::uint64_t poseVersion = ~0ull;
    btCollisionObject* collisionObject = nullptr;
};

struct RigidbodyState {
    Rigidbody* rigidbody = nullptr;
    size_t index = 0; // in the scene's list of attached bodies
    bool kinematic = false;
    btEmptyShape emptyShape;           // a dynamic body's shape until a collider drives it
    std::unique_ptr<btRigidBody> body; // dynamic bodies only
    ColliderProxy* driver = nullptr;
    int heldLeaf = -1; // while it waits, the broadphase keeps a leaf for its body
};

inline ColliderProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

} // namespace hf::physics
