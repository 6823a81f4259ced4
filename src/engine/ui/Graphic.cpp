/*
 * Writes animated values into the colour: a Color value replaces all four channels, an Alpha value
 * only the opacity, and other properties are ignored.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace hf {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::ApplyAnimatedValue(AnimatedProperty property, const Vector4& value) {
    if (property == AnimatedProperty::Color)
        color = {value.x, value.y, value.z, value.w};
    else if (property == AnimatedProperty::Alpha)
        color.a = value.x;
}

} // namespace hf
