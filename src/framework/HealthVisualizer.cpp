/*
 * Shows the watched model's health as two bars scaled against each other and keeps them turned to
 * the camera. Each healthChanged event leads to UpdateHealth, which sizes the bars and decides
 * whether the object is shown.
 */
#include "framework/HealthVisualizer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace hf {

void HealthVisualizer::Start() {
    m_CameraToFace.Reset(Camera::main());
}

void HealthVisualizer::Update() {
    if (const Camera* camera = m_CameraToFace.Get())
        transform().SetRotation(camera->facingRotation());
}

void HealthVisualizer::OnHealthChanged(HealthChangeInfo) {
    if (Damageable* model = damageable())
        UpdateHealth(model->normalisedHealth());
}

void HealthVisualizer::UpdateHealth(float normalizedHealth) {
    // NaN reads as empty rather than reaching the transforms.
    const float shown = normalizedHealth > 0.0f ? std::min(normalizedHealth, 1.0f) : 0.0f;
    // At a quarter of full health the bar gets 0.25 and the background 0.75.
    if (SceneObject* bar = healthBar.Get())
        bar->transform().SetLocalScale({shown, 1.0f, 1.0f});
    if (SceneObject* background = backgroundBar.Get())
        background->transform().SetLocalScale({1.0f - shown, 1.0f, 1.0f});
    SetVisible(normalizedHealth < 1.0f || showWhenFull);
}

void HealthVisualizer::SetVisible(bool visible) {
    // The subscription doesn't depend on being active, so a hidden bar still receives the change
    // that shows it again.
    sceneObject().SetActive(visible);
}

} // namespace hf
