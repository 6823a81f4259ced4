#include "engine/navigation/internal/YawTurn.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hf {
Quaternion YawTurn::Towards(const Quaternion& current, const Vector3& flatDirection, float maxDegrees) {
    constexpr float k_Tilt = 1e-6f;
    if (std::abs(current.x) > k_Tilt || std::abs(current.z) > k_Tilt)
        return RotateTowards(current, LookRotation(flatDirection), maxDegrees);
    if (maxDegrees != m_Degrees) {
        m_Degrees = maxDegrees;
        const float step = std::min(std::max(maxDegrees, 0.0f) * k_Deg2Rad, glm::pi<float>());
        m_Cosine = std::cos(step);
        m_HalfCosine = std::cos(step * 0.5f);
        m_HalfSine = std::sin(step * 0.5f);
    }
    // A turn of a about +y is (cos a/2, 0, sin a/2, 0) and faces (sin a, 0, cos a).
    const float w = current.w;
    const float y = current.y;
    const float facingX = 2.0f * w * y;
    const float facingZ = w * w - y * y;
    const float length = std::sqrt(flatDirection.x * flatDirection.x + flatDirection.z * flatDirection.z);
    const float wantedX = flatDirection.x / length;
    const float wantedZ = flatDirection.z / length;
    const float cosLeft = facingZ * wantedZ + facingX * wantedX; // of the angle still to turn
    if (cosLeft >= m_Cosine) {
        // Within one step: the turn that faces the wanted way, halfway between it and +z.
        const float half = 1.0f + wantedZ;
        if (half <= 1e-6f)
            return Quaternion(0.0f, 0.0f, 1.0f, 0.0f);
        const float norm = std::sqrt(2.0f * half);
        return Quaternion(half / norm, 0.0f, wantedX / norm, 0.0f);
    }
    // One step the shorter way round: the side the wanted way lies on.
    const float sinLeft = wantedX * facingZ - wantedZ * facingX;
    const float halfSine = sinLeft < 0.0f ? -m_HalfSine : m_HalfSine;
    const float nextW = w * m_HalfCosine - y * halfSine;
    const float nextY = y * m_HalfCosine + w * halfSine;
    const float norm = std::sqrt(nextW * nextW + nextY * nextY);
    return Quaternion(nextW / norm, 0.0f, nextY / norm, 0.0f);
}

} // namespace hf
