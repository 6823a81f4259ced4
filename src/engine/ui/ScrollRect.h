#pragma once

#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace hf {

// Scrolls a content rectangle inside a viewport, by dragging or with the wheel, kept
// within the content's bounds. Normalised positions run from 0 (left, bottom) to 1
// (right, top).
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20.0f; // canvas units per wheel step
    EventList<Vector2> onValueChanged;

    void Reflect(FieldVisitor& v) override {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
        v.Field("scrollSensitivity", scrollSensitivity, {-1.0e4, 1.0e4});
        v.Field("onValueChanged", onValueChanged);
    }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnScroll(PointerEventData& data) override;

private:
    const RectTransform* ViewRect() const;
    // Moves the content by a pixel offset on the enabled axes, then clamps it.
    void MoveContent(const Vector2& pixels);
    void Clamp();

    Vector2 m_DragStartContent{0.0f};
    Vector2 m_DragStartPointer{0.0f};
};

} // namespace hf
