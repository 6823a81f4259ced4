#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/scene/Component.h"

namespace hf {

// Settings shared by a subtree of UI elements: an alpha multiplied into their colours,
// whether their selectables accept input, and whether they catch the pointer at all.
class CanvasGroup : public Component, public IAnimatable {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Reflect(FieldVisitor& v) override {
        v.Field("alpha", alpha, k_FractionRange);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
    }
    void ApplyAnimatedValue(AnimatedProperty property, const Vector4& value) override {
        if (property == AnimatedProperty::Alpha)
            alpha = value.x;
    }

    // False when this object or an ancestor has an enabled group that is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
};

// Clips the drawing and the pointer tests of its object's children to its rectangle.
class RectMask : public Component {};

} // namespace hf
