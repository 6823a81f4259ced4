#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>

namespace hf {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// World axes: y up, +z forward, +x right.
namespace Axis {
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
} // namespace Axis

inline constexpr float k_Deg2Rad = 0.017453292519943295f;
inline constexpr float k_Rad2Deg = 57.29577951308232f;

// What is wrong with a triangle list (three indices per triangle, each naming one of
// `vertexCount` vertices), or empty when nothing is.
std::string TriangleListProblem(std::span<const std::int32_t> indices, size_t vertexCount);

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), that EulerToQuaternion maps back to q.
Vector3 QuaternionToEuler(const Quaternion& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b);
// Rotates `from` towards `to` by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Moves `current` towards `target` by at most maxDelta.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
// Signed smallest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float InverseLerp(float a, float b, float value);

// Critically damped smoothing: moves `current` towards `target` with the given smoothing
// time (roughly the time to get there), carrying `velocity` from call to call. A frame of
// no time leaves both alone; a smoothing time below 1e-4 s counts as 1e-4 s, in effect a
// jump, so no setting divides by zero. It never overshoots the target.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace hf
