#pragma once

#include "engine/physics/Collider.h"

namespace hf {

// A capsule whose `height` includes both caps, along the local axis `direction`
// (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    float height() const { return m_Height; }
    void SetHeight(float height);
    int direction() const { return m_Direction; }
    void SetDirection(int axis);
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;
    void Reflect(FieldVisitor& visitor) override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
    Vector3 m_Center{0.0f};
};

} // namespace hf
