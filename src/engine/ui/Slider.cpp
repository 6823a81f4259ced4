/*
 * Keeps a slider's value within its limits and mirrors it in the anchors of the fill and the
 * handle. Presses and drags become a fraction of the slide area, then a value, and end in Set,
 * which clamps, stores, moves the visuals and only then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hf {

void Slider::Awake() {
    Selectable::Awake();
    // Reflect hands out m_Value without going through Set, so the value is brought within the
    // limits here, without telling listeners.
    Set(m_Value, false);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 down to 0, a value of 4
    // gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0.0f : std::clamp((m_Value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its low bound first, so the limits are sorted in case minValue is the
    // larger.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != m_Value;
    m_Value = v;
    // Runs even for an unchanged value, since the limits or the direction may have changed since
    // the last call.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // At n = 0.3 the fill's anchors run from 0 to 0.3 on the slide axis, or from 0.7 to 1 when
        // reversed.
        Vector2 lo(0.0f), hi(1.0f);
        (reversed ? lo : hi)[axis] = reversed ? 1.0f - n : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // The handle and the fill move inside their parents; that is the slide area.
    const RectTransform* area = nullptr;
    // The first part whose parent has a RectTransform wins, handle before fill; failing both, the
    // slider's own rectangle serves.
    for (const Ref<RectTransform>& part : {handleRect, fillRect})
        if (part && part->transform().parent())
            if ((area = part->transform().parent()->sceneObject().GetComponent<RectTransform>()))
                break;
    if (!area)
        area = GetComponent<RectTransform>();
    if (!area)
        return;
    const ScreenRect r = area->screenRect();
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (r.size[axis] <= 0.0f)
        return;
    // With an area starting at 100 and 200 long, a pointer at 150 gives 0.25, or 0.75 when
    // reversed.
    float n = std::clamp((screenPoint[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data.position);
}

} // namespace hf
