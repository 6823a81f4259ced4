/*
 * Scrolls by changing the content's anchored position, while all comparisons with the viewport are
 * made in screen pixels. Drag and wheel input both pass through MoveContent, which drops disabled
 * axes, clamps and reports a change; SetNormalizedPosition sets both axes directly. Pixel offsets
 * are divided by the content's parent scale before they are stored.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hf {

const RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!content || !view)
        return Vector2(0.0f);
    const ScreenRect c = content->screenRect();
    const ScreenRect v = view->screenRect();
    Vector2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.size[axis] - v.size[axis];
        // With a view of 100 starting at 0 and content of 300 starting at -50, this is 50 / 200 =
        // 0.25. Content that fits has no range and reports 0.
        n[axis] = range > 0.0f ? std::clamp((v.min[axis] - c.min[axis]) / range, 0.0f, 1.0f) : 0.0f;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const RectTransform* view = ViewRect();
    if (!content || !view)
        return;
    const ScreenRect c = content->screenRect();
    const ScreenRect v = view->screenRect();
    Vector2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = std::max(c.size[axis] - v.size[axis], 0.0f);
        // The inverse of normalizedPosition: 0.25 of a range of 200 puts the content's start 50
        // pixels before the view's.
        const float target = v.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
        shift[axis] = target - c.min[axis];
    }
    const Vector2 before = normalizedPosition();
    const Vector2 scale = content->parentScale();
    content->anchoredPosition += shift / scale;
    if (normalizedPosition() != before)
        onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(const Vector2& pixels) {
    if (!content)
        return;
    const Vector2 before = normalizedPosition();
    Vector2 step(horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f);
    const Vector2 scale = content->parentScale();
    content->anchoredPosition += step / scale;
    Clamp();
    // Compared after clamping, so pushing against an edge that is already reached raises no event.
    if (normalizedPosition() != before)
        onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    const RectTransform* view = ViewRect();
    if (!content || !view)
        return;
    const ScreenRect c = content->screenRect();
    const ScreenRect v = view->screenRect();
    Vector2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // Screen y grows upwards, so the top edges are aligned through max while the left edges
        // use min.
        if (c.size[axis] <= v.size[axis]) {
            // Content smaller than the view rests at its left or top edge.
            shift[axis] = axis == 0 ? v.min.x - c.min.x : v.max().y - c.max().y;
            continue;
        }
        // The content's start may lie between lo and hi: for the sizes 300 and 100 above, from
        // -200 to 0. The earlier branch ensures that lo is below hi, as std::clamp requires.
        const float lo = v.max()[axis] - c.size[axis];
        const float hi = v.min[axis];
        shift[axis] = std::clamp(c.min[axis], lo, hi) - c.min[axis];
    }
    const Vector2 scale = content->parentScale();
    content->anchoredPosition += shift / scale;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content)
        return;
    m_DragStartContent = content->anchoredPosition;
    m_DragStartPointer = data.pressPosition; // the content stays under the finger from the press on
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!content)
        return;
    // Follow the pointer from where the drag began, so clamping never accumulates drift.
    const Vector2 current = content->anchoredPosition;
    const Vector2 scale = content->parentScale();
    const Vector2 target = m_DragStartContent + (data.position - m_DragStartPointer) / scale;
    // MoveContent takes pixels, so the remaining distance is scaled back: at scale 2, a pointer 40
    // pixels from the press wants 20 units, and if 15 are done it passes 10 pixels.
    MoveContent((target - current) * scale);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content)
        return;
    const Vector2 scale = content->parentScale();
    const float amount = data.scrollDelta * scrollSensitivity;
    // A row that only scrolls sideways takes the wheel sideways.
    const Vector2 units = vertical ? Vector2(0.0f, -amount) : Vector2(amount, 0.0f);
    MoveContent(units * scale);
}

} // namespace hf
