#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace hf {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * k_Deg2Rad, glm::normalize(axis));
}

Quaternion EulerToQuaternion(const Vector3& degrees) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) *
           AngleAxis(degrees.z, Axis::Forward);
}

float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
    // R = Ry(y) Rx(x) Rz(z); read the angles back from the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float m12 = m[2][1]; // row 1, col 2 = -sin(x)
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]); // row 0 col 2, row 2 col 2
        z = std::atan2(m[0][1], m[1][1]); // row 1 col 0, row 1 col 1
    } else {
        // Gimbal lock: put all the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = Repeat(radians * k_Rad2Deg, 360.0f);
        return d >= 359.9995f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    if (glm::dot(forwardIn, forwardIn) < 1e-12f)
        return glm::identity<Quaternion>();
    const Vector3 f = glm::normalize(forwardIn);
    Vector3 x = glm::cross(upIn, f);
    if (glm::dot(x, x) < 1e-12f) // up parallel to forward: pick any perpendicular
        x = glm::cross(std::abs(f.y) < 0.99f ? Axis::Up : Axis::Right, f);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(f, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, f)));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * k_Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle < 1e-4f)
        return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f)
        return target;
    return current + d / len * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float InverseLerp(float a, float b, float value) {
    return a != b ? std::clamp((value - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}

namespace {

// One step of the spring, on any value with vector arithmetic and a dot product.
template <class V, class Dot>
V SmoothDampStep(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime, Dot dot) {
    if (!(deltaTime > 0.0f))
        return current;
    const float omega = 2.0f / std::max(smoothTime, 1e-4f);
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for any step length.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = current - target;
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    V output = target + (change + temp) * e;
    // Landing past the target means the spring would swing back: stop on it instead.
    if (dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V(0.0f);
    }
    return output;
}

} // namespace

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime,
                          [](const Vector3& a, const Vector3& b) { return glm::dot(a, b); });
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime,
                          [](float a, float b) { return a * b; });
}

std::string TriangleListProblem(std::span<const std::int32_t> indices, size_t vertexCount) {
    if (indices.size() % 3 != 0)
        return fmt::format("{} indices do not make whole triangles", indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount)
            return fmt::format("[{}] is {} but there are {} vertices", i, indices[i], vertexCount);
    return {};
}

} // namespace hf
