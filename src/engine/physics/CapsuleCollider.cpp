/*
 * Stores a capsule's dimensions and copies them, unscaled, into a new ColliderShape on request.
 * Each setter stores its value and then calls ShapeChanged, which raises the shape version.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Errors.h"

namespace hf {

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before anything is stored, so a rejected axis leaves the old direction and version
    // in place. The shape code uses this value to index vector components.
    if (axis < 0 || axis > 2)
        throw ArgumentOutOfRangeError("axis", "A capsule's direction must be 0 (x), 1 (y) or 2 (z).");
    m_Direction = axis;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_Center = center;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = m_Radius;
    s.height = m_Height;
    s.direction = m_Direction;
    s.center = m_Center;
    return s;
}

void CapsuleCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("radius", m_Radius, k_LengthRange);
    visitor.Field("height", m_Height, k_LengthRange);
    visitor.Field("direction", m_Direction, {0, 2});
    visitor.Field("center", m_Center);
}

} // namespace hf
