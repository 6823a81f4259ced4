/*
 * Declares a collider that adds a radius and a centre to Collider and describes itself through
 * shape().
 */
#pragma once

#include "engine/physics/Collider.h"

namespace hf {

class SphereCollider final : public Collider {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;
    void Reflect(FieldVisitor& visitor) override;

private:
    // The default gives a sphere one unit across.
    float m_Radius = 0.5f;
    Vector3 m_Center{0.0f};
};

} // namespace hf
