/*
 * Computes rectangles on demand by recursing up the parents until a root canvas or the screen ends
 * the chain. Nothing is cached, so a change to an ancestor shows in the next query, and each query
 * costs a walk up.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace hf {

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const Transform* parent = transform().parent())
        if (const auto* parentRect = parent->sceneObject().GetComponent<RectTransform>())
            return parentRect->frame();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {{Vector2(0.0f), screen}, Vector2(1.0f)};
}

RectTransform::Frame RectTransform::frame() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // A root canvas covers the screen; its children are laid out in scaled units.
        const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        return {{Vector2(0.0f), screen}, Vector2(canvas->scaleFactor())};
    }
    const Frame parent = ParentFrame();
    const Vector2 anchorLo = parent.rect.min + anchorMin * parent.rect.size;
    const Vector2 anchorHi = parent.rect.min + anchorMax * parent.rect.size;
    const Vector2 offset = anchoredPosition + Vector2(transform().localPosition());
    // The anchor span is already in pixels and only sizeDelta needs scaling: a span of 800 with
    // sizeDelta -20 at scale 2 gives 760.
    const Vector2 unscaledSize = (anchorHi - anchorLo) + sizeDelta * parent.scale;
    const Vector2 pivotPoint = anchorLo + pivot * (anchorHi - anchorLo) + offset * parent.scale;
    const Vector2 scale(transform().localScale());
    const Vector2 size = unscaledSize * scale;
    // The pivot point stays fixed while the size is scaled around it, and children inherit the
    // combined scale.
    return {{pivotPoint - pivot * size, size}, parent.scale * scale};
}

Vector2 RectTransform::rectSize() const {
    const Frame f = frame();
    // The lower bound avoids dividing by zero when an object is scaled to nothing.
    return f.rect.size / glm::max(f.scale, Vector2(1e-6f));
}

Vector2 RectTransform::screenPosition() const {
    const ScreenRect r = screenRect();
    return r.min + pivot * r.size;
}

void RectTransform::SetScreenPosition(const Vector2& pixels) {
    anchoredPosition += (pixels - screenPosition()) / parentScale();
}

} // namespace hf
