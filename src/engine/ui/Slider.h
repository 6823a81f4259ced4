/*
 * Declares a selectable whose value sits in one private field, changed through Set or directly by
 * reflection. SetNormalizedValue goes through SetValue, so it notifies as well. Writing the
 * limits, direction or wholeNumbers fields neither clamps the value again nor moves the visuals;
 * that waits for the next call that reaches Set.
 */
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hf {

// A value in [minValue, maxValue] set by pressing or dragging along it. The fill
// rectangle's anchors and the handle follow the value.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    // Bounds given to the visitor for the limits and the value; the slider's own minValue and
    // maxValue are applied separately, in Set.
    static constexpr FieldRange k_SliderRange{-1.0e9, 1.0e9};

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    EventList<float> onValueChanged;

    void Reflect(FieldVisitor& v) override {
        Selectable::Reflect(v);
        v.Field("fillRect", fillRect);
        v.Field("handleRect", handleRect);
        v.Field("direction", direction);
        v.Field("minValue", minValue, k_SliderRange);
        v.Field("maxValue", maxValue, k_SliderRange);
        v.Field("wholeNumbers", wholeNumbers);
        v.Field("value", m_Value, k_SliderRange);
        v.Field("onValueChanged", onValueChanged);
    }

    float value() const { return m_Value; }
    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    // A fraction outside 0 to 1 is accepted and ends at the nearer limit: 1.5 on a slider from 0
    // to 10 asks for 15 and stores 10.
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool usesDragThreshold() const override { return false; }

protected:
    void Awake() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);

    float m_Value = 0.0f;
};

} // namespace hf

// The numbers repeat the order of the enumerators in Direction, so the two must be changed
// together.
HF_ENUM_NAMES(hf::Slider::Direction, {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"},
              {3, "TopToBottom"});
