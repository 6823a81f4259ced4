#pragma once

#include "engine/core/Math.h"

namespace hf {

// Engine-internal: an upright object turning about the vertical towards its direction of
// motion by at most one step, the shorter way round. Headings are compared as vectors on
// the ground, so a turn takes no trigonometry of its own; the step's sines are worked out
// once and kept while the step stays the same (an agent's angular speed over a fixed
// frame). A tilted object turns the general way.
class YawTurn {
public:
    Quaternion Towards(const Quaternion& current, const Vector3& flatDirection, float maxDegrees);

private:
    float m_Degrees = -1.0f; // the step the values below are for
    float m_Cosine = 1.0f;
    float m_HalfCosine = 1.0f;
    float m_HalfSine = 0.0f;
};

} // namespace hf
