#pragma once

#include "engine/core/Math.h"

namespace hf {

// A half-line in world space; `direction` is normalised by whoever builds it.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace hf
