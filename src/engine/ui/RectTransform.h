#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace hf {

// The rectangle of a UI element, laid out in its parent's rectangle. Anchors are
// fractions of the parent's rectangle; the pivot is a fraction of this one; position and
// size are in canvas units, which the canvas scaler maps to pixels. The object's local
// position (x, y) is added to the anchored position and its local scale scales the
// rectangle about the pivot, so animations of position and scale move widgets too.
class RectTransform : public Component {
public:
    static constexpr FieldRange k_CanvasRange{-1.0e5, 1.0e5}; // positions and sizes in canvas units
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    // Size added to the anchors' span; with equal anchors it is the size.
    Vector2 sizeDelta{100.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("anchorMin", anchorMin, k_FractionRange);
        v.Field("anchorMax", anchorMax, k_FractionRange);
        v.Field("pivot", pivot, {-10, 10});
        v.Field("anchoredPosition", anchoredPosition, k_CanvasRange);
        v.Field("sizeDelta", sizeDelta, k_CanvasRange);
    }

    // A rectangle in pixels and the pixels per canvas unit its children are laid out with.
    struct Frame {
        ScreenRect rect;
        Vector2 scale{1.0f};
    };
    Frame frame() const;
    ScreenRect screenRect() const { return frame().rect; }
    // The size in this element's own canvas units.
    Vector2 rectSize() const;
    // Screen-space overlay test: no camera is involved.
    bool ContainsScreenPoint(const Vector2& point) const { return screenRect().Contains(point); }

    // Pixels per canvas unit of this element's position and size (its parent's scale).
    Vector2 parentScale() const { return glm::max(ParentFrame().scale, Vector2(1e-6f)); }

    // The size the anchors span in the parent, in canvas units (0 for fixed anchors).
    Vector2 anchorSpan() const {
        const Frame parent = ParentFrame();
        return parent.rect.size * (anchorMax - anchorMin) / glm::max(parent.scale, Vector2(1e-6f));
    }

    // The pivot's position in pixels, and a move that puts it at a given pixel.
    Vector2 screenPosition() const;
    void SetScreenPosition(const Vector2& pixels);

    // Fixed anchors and a size in canvas units, the usual set-up of a widget.
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }

private:
    Frame ParentFrame() const;
};

} // namespace hf
