#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace hf {

// An axis-aligned rectangle given by its lower corner and its size; on the floor its
// y is the world z.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool operator==(const Rect&) const = default;

    void Reflect(FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("width", width);
        v.Field("height", height);
    }
};

} // namespace hf
