/*
 * Keeps a box's size and centre and copies them, unscaled, into a new ColliderShape on request;
 * both setters end in ShapeChanged so that the shape version moves with them.
 */
#include "engine/physics/BoxCollider.h"

namespace hf {

void BoxCollider::SetSize(const Vector3& size) {
    m_Size = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    m_Center = center;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.size = m_Size;
    s.center = m_Center;
    return s;
}

void BoxCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("size", m_Size, k_LengthRange);
    visitor.Field("center", m_Center);
}

} // namespace hf
