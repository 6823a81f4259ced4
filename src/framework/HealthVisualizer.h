#pragma once

#include "engine/render/Camera.h"
#include "framework/DamageablePresenter.h"

namespace hf {

// A health bar that faces the camera, normally a child of the damageable object: the
// filled part grows from one end, the empty part from the other. It hides at full health
// unless told otherwise.
class HealthVisualizer : public DamageablePresenter {
public:
    // Scaled along x by the health fraction.
    Ref<SceneObject> healthBar;
    // Scaled along x by the missing fraction.
    Ref<SceneObject> backgroundBar;
    bool showWhenFull = false;

    void Reflect(FieldVisitor& v) override {
        v.Field("damageableBehaviour", damageableBehaviour);
        v.Field("healthBar", healthBar);
        v.Field("backgroundBar", backgroundBar);
        v.Field("showWhenFull", showWhenFull);
    }

    // Health above the maximum fills the bar, never more: the empty part would turn inside out.
    void UpdateHealth(float normalizedHealth);
    void SetVisible(bool visible);

protected:
    void Start() override;
    void Update() override;
    void Listen(Damageable& damageable) override {
        damageable.healthChanged.Subscribe(this, &HealthVisualizer::OnHealthChanged);
    }
    void StopListening(Damageable& damageable) override {
        damageable.healthChanged.Unsubscribe(this, &HealthVisualizer::OnHealthChanged);
    }
    void OnHealthChanged(HealthChangeInfo info);

private:
    Ref<Camera> m_CameraToFace;
};

} // namespace hf
