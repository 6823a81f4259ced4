#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <vector>

namespace hf {

// The stars of a finished level: the first images, left to right, show the achieved sprite.
class ScorePanel : public Component {
public:
    std::vector<Ref<Image>> starImages;
    Ref<Sprite> achievedStarSprite;

    void Reflect(FieldVisitor& v) override {
        v.Field("starImages", starImages);
        v.Field("achievedStarSprite", achievedStarSprite);
    }

    // Nothing for 0 or less; more stars than images fill them all.
    void SetStars(int score);
};

} // namespace hf
