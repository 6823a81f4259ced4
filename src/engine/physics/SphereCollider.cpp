/*
 * Stores a sphere's radius and centre, calls ShapeChanged once a setter has written its field, and
 * builds a fresh ColliderShape from both whenever asked.
 */
#include "engine/physics/SphereCollider.h"

namespace hf {

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    m_Center = center;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = m_Radius;
    s.center = m_Center;
    return s;
}

void SphereCollider::Reflect(FieldVisitor& visitor) {
    // The base class's fields are visited before the sphere's own.
    Collider::Reflect(visitor);
    visitor.Field("radius", m_Radius, k_LengthRange);
    visitor.Field("center", m_Center);
}

} // namespace hf
