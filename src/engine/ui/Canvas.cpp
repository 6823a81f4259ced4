/*
 * Canvases add themselves to the UiSystem when enabled and leave it when disabled; without an
 * engine or that system, both steps do nothing. The scale factor is computed afresh on each call,
 * so it follows the current screen size.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hf {

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent's object, so this canvas does not count itself.
    return !parent || !parent->sceneObject().GetComponentInParent<Canvas>();
}

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ComputeScaleFactor() : 1.0f;
}

void Canvas::OnEnable() {
    if (Engine::Exists())
        if (auto* ui = Engine::Get().GetSystem<UiSystem>())
            ui->Register(*this);
}

void Canvas::OnDisable() {
    if (Engine::Exists())
        if (auto* ui = Engine::Get().GetSystem<UiSystem>())
            ui->Unregister(*this);
}

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return std::max(scaleFactor, 1e-3f);
    // Sizes are kept at 1 or more so that the division and logarithms stay finite.
    const float ref_w = std::max(referenceResolution.x, 1.0f);
    const float ref_h = std::max(referenceResolution.y, 1.0f);
    const float logWidth = std::log2(static_cast<float>(std::max(Screen::width(), 1)) / ref_w);
    const float logHeight = std::log2(static_cast<float>(std::max(Screen::height(), 1)) / ref_h);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280x720 reference, a 2560x720 screen gives logs 1 and 0; match 0.5 yields 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace hf
