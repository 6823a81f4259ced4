#pragma once

#include "engine/assets/Asset.h"

#include <string>

namespace hf {

// A picture for UI images: a texture file and the part of it to show (u0, v0, u1, v1).
// The renderer turns the texture into something it can draw.
class Sprite : public Asset {
public:
    std::string texture;
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("texture", texture);
        v.Field("uv", uv, k_FractionRange);
    }
};

} // namespace hf
