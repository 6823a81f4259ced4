#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace hf {

class RectTransform;

// Base of the UI elements that draw something in their rectangle (images, texts).
// A raycast target catches the pointer, so the UI counts as under it.
class Graphic : public Component, public IAnimatable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }

    RectTransform* rectTransform() const;
    // A multiplier set by a selectable that uses this graphic to show its state.
    const Color& tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }
    // Colour, tint and the given group alpha combined.
    Color DrawColor(float groupAlpha) const {
        return {color.r * m_Tint.r, color.g * m_Tint.g, color.b * m_Tint.b, color.a * m_Tint.a * groupAlpha};
    }

    void ApplyAnimatedValue(AnimatedProperty property, const Vector4& value) override;

private:
    Color m_Tint = Color::White();
};

} // namespace hf
