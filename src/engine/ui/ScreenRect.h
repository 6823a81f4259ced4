#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace hf {

// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    ScreenRect Intersect(const ScreenRect& other) const {
        const Vector2 lo = glm::max(min, other.min);
        const Vector2 hi = glm::max(lo, glm::min(max(), other.max()));
        return {lo, hi - lo};
    }
    bool operator==(const ScreenRect&) const = default;
};

// Where content sits inside a box: the nine combinations of upper / middle / lower and
// left / center / right.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Horizontal fraction of an anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// Vertical fraction measured from the bottom: 0 lower, 0.5 middle, 1 upper.
inline float AnchorY(TextAnchor a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

} // namespace hf

#include "engine/core/Reflection.h"
HF_ENUM_NAMES(hf::TextAnchor, {0, "UpperLeft"}, {1, "UpperCenter"}, {2, "UpperRight"}, {3, "MiddleLeft"},
              {4, "MiddleCenter"}, {5, "MiddleRight"}, {6, "LowerLeft"}, {7, "LowerCenter"},
              {8, "LowerRight"});
