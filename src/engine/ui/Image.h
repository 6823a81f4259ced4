#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace hf {

// A sprite, or a solid colour when there is none, tinted by the colour. A filled image
// shows only the part given by fillAmount, from one edge or as a clockwise sweep.
class Image : public Graphic {
public:
    enum class Type : std::uint8_t { Simple, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

    Ref<Sprite> sprite;
    Type imageType = Type::Simple; // "type" names the component in data files
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    void Reflect(FieldVisitor& v) override {
        Graphic::Reflect(v);
        v.Field("sprite", sprite);
        v.Field("imageType", imageType);
        v.Field("fillMethod", fillMethod);
        v.Field("fillOrigin", fillOrigin, {0, 3});
        v.Field("fillClockwise", fillClockwise);
        v.Field("fillAmount", fillAmount, k_FractionRange);
    }
};

} // namespace hf

HF_ENUM_NAMES(hf::Image::Type, {0, "Simple"}, {1, "Filled"});
HF_ENUM_NAMES(hf::Image::FillMethod, {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"});
