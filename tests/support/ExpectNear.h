/*
 * Compares two vectors axis by axis, so a failure shows which component differs.
 */
#pragma once

#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace hf {

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace hf
