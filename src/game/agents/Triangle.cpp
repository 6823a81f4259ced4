#include "game/agents/Triangle.h"

#include <algorithm>
#include <cmath>

namespace hf {

Triangle::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) : v0(a), v1(b), v2(c) {
    // Heron's formula; rounding can take the product a hair below zero for slivers.
    const float ea = glm::length(v0 - v1);
    const float eb = glm::length(v1 - v2);
    const float ec = glm::length(v2 - v0);
    const float s = (ea + eb + ec) * 0.5f;
    area = std::sqrt(std::max(0.0f, s * (s - ea) * (s - eb) * (s - ec)));
}

} // namespace hf
