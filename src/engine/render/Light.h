#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace hf {

// The sun: a directional light shining along its object's forward axis, with the
// scene's ambient light and an optional shadow map covering `shadowDistance` metres
// around the camera's view.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
    bool shadows = true;
    float shadowDistance = 40.0f;

    void Reflect(FieldVisitor& v) override;

    // The first enabled light, or null.
    static Light* sun();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hf
