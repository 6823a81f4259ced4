#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/DamageableBehaviour.h"

namespace hf {

// A damageable object towers can aim at: an aim point and a velocity estimated from
// the aim point's movement over one physics step, for leading shots.
class Targetable : public DamageableBehaviour {
public:
    // Optional aim point; the object itself when unset.
    Ref<SceneObject> targetTransform;

    Transform& targetableTransform() const;
    Vector3 position() const override;
    virtual Vector3 velocity() const { return m_Velocity; }
    virtual void SetVelocity(const Vector3& value) { m_Velocity = value; }

    // Fresh samples, so a reused object does not report its last life's speed.
    void ResetPositionData();

    void Reflect(FieldVisitor& v) override {
        DamageableBehaviour::Reflect(v);
        v.Field("targetTransform", targetTransform);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

    Vector3 m_CurrentPosition{0.0f};
    Vector3 m_PreviousPosition{0.0f};

private:
    Vector3 m_Velocity{0.0f};
};

} // namespace hf
