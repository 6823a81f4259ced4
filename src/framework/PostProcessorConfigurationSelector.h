#pragma once

#include "engine/render/PostProcessStack.h"

namespace hf {

// Puts the post-processing stack on its object on the low-quality profile when created;
// the high-quality profile is kept for designers but not chosen.
class PostProcessorConfigurationSelector : public Component {
public:
    Ref<PostProcessProfile> highQualityProfile;
    Ref<PostProcessProfile> lowQualityProfile;

    void Reflect(FieldVisitor& v) override {
        v.Field("highQualityProfile", highQualityProfile);
        v.Field("lowQualityProfile", lowQualityProfile);
    }

protected:
    void Awake() override;
};

} // namespace hf
