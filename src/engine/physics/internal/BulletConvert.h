/*
 * Copies vectors and quaternions between the engine's math types and Bullet's.
 */
#pragma once

#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

namespace hf::physics {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 ToVector3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The engine's constructor takes w first, Bullet's takes it last: identity is (1, 0, 0, 0) here
// and (0, 0, 0, 1) there.
inline Quaternion ToQuaternion(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace hf::physics
