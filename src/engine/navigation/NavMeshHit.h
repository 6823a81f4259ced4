#pragma once

#include "engine/core/Math.h"

namespace hf {

// Where a query over the navigation mesh ended.
struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f}; // of the mesh edge that was hit
    float distance = 0.0f;
    bool hit = false;
};

} // namespace hf
