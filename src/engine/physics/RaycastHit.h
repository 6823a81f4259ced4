#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

#include <cstdint>
#include <limits>

namespace hf {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

enum class QueryTriggers { Collide, Ignore };

namespace Layers {
inline constexpr std::uint32_t k_All = 0xFFFFFFFFu;
inline constexpr std::uint32_t Mask(int layer) {
    return 1u << layer;
}
} // namespace Layers

// Casts accept any distance; the largest float means "unlimited".
inline constexpr float k_UnlimitedDistance = std::numeric_limits<float>::max();

} // namespace hf
