#pragma once

#include "engine/assets/Asset.h"

namespace hf {

// Settings of the image pass after the scene is drawn. A low profile only maps the
// bright scene into displayable colours; a high one adds bloom around bright pixels.
class PostProcessProfile : public Asset {
public:
    float exposure = 1.0f;
    bool bloom = false;
    float bloomThreshold = 1.0f;
    float bloomIntensity = 0.6f;

    void Reflect(FieldVisitor& v) override;
};

} // namespace hf
