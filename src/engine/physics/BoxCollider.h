/*
 * A box volume given by its full edge lengths, not half extents, and a centre offset, both in the
 * object's frame before scale.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace hf {

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return m_Size; }
    void SetSize(const Vector3& size);
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;
    void Reflect(FieldVisitor& visitor) override;

private:
    Vector3 m_Size{1.0f};
    Vector3 m_Center{0.0f};
};

} // namespace hf
