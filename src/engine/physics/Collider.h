#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace hf {

class Rigidbody;
namespace physics {
struct ColliderProxy;
struct ColliderGeometry;
class PhysicsScene;
} // namespace physics

// A collision volume on a scene object. It follows the object's position, rotation and
// scale and takes the object's layer. Triggers report overlaps; solid colliders also
// push dynamic bodies apart and report collisions.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    // The enabled body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;

    // The point of this collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = k_UnlimitedDistance) const;

    // The shape in the object's frame, before scale.
    virtual ColliderShape shape() const = 0;
    // Changes whenever the shape's dimensions change.
    std::uint64_t shapeVersion() const { return m_ShapeVersion; }

    void Reflect(FieldVisitor& visitor) override;

protected:
    Collider();
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class physics::PhysicsScene;

    bool m_IsTrigger = false;
    std::uint64_t m_ShapeVersion = 0;
    physics::ColliderProxy* m_Proxy = nullptr; // set while registered with the world
    // What the world built for it, kept while unregistered and until destroyed.
    std::unique_ptr<physics::ColliderGeometry> m_KeptGeometry;
};

} // namespace hf
