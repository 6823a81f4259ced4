#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace hf {

// Areas of navigation regions, in square metres.
inline constexpr FieldRange k_AreaRange{0, 1.0e10};

// One triangle of a node area, in the area's local space, with its surface area.
struct Triangle {
    Triangle() = default;
    Triangle(const Vector3& a, const Vector3& b, const Vector3& c);

    Vector3 v0{0.0f};
    Vector3 v1{0.0f};
    Vector3 v2{0.0f};
    float area = 0.0f;

    void Reflect(FieldVisitor& v) {
        v.Field("v0", v0);
        v.Field("v1", v1);
        v.Field("v2", v2);
        v.Field("area", area, k_AreaRange);
    }
};

} // namespace hf
