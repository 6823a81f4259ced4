#include "engine/core/Math.h"

#include "ExpectNear.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(MathTest, AxesFollowTheLeftHandedConvention) {
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Axis::Forward, Axis::Right); // yaw right
    ExpectNear(EulerToQuaternion({90, 0, 0}) * Axis::Forward, -Axis::Up);   // positive pitch looks down
    ExpectNear(EulerToQuaternion({0, 0, 90}) * Axis::Right, Axis::Up);
}

TEST(MathTest, EulerAnglesReadBackInTheirRange) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {30, 200, 300}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vector3 back = QuaternionToEuler(EulerToQuaternion(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the representation.
        EXPECT_LT(AngleBetween(EulerToQuaternion(back), EulerToQuaternion(e)), 1e-2f);
        ExpectNear(back, e, 1e-2f);
    }
}

TEST(MathTest, LookRotationBuildsAnOrthonormalFrame) {
    const Quaternion q = LookRotation({1, 0, 1}, Axis::Up);
    ExpectNear(q * Axis::Forward, glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(q * Axis::Up, Axis::Up);
    ExpectNear(q * Axis::Right, glm::normalize(Vector3(1, 0, -1)));
    // Looking straight up still gives a valid rotation.
    ExpectNear(LookRotation(Axis::Up) * Axis::Forward, Axis::Up);
}

TEST(MathTest, StepHelpers) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
}

TEST(MathTest, SmoothDampGlidesToTheTargetWithoutOvershoot) {
    const Vector3 target(10, 0, -4);
    Vector3 p(0.0f), velocity(0.0f);
    float previous = glm::distance(p, target);
    float elapsed = 0.0f;
    while (glm::distance(p, target) > 1e-3f && elapsed < 5.0f) {
        p = SmoothDamp(p, target, velocity, 0.3f, 1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
        const float now = glm::distance(p, target);
        EXPECT_LE(now, previous + 1e-5f); // always closer, never past and back
        previous = now;
    }
    // A smoothing time of 0.3 s settles well within a few times that.
    EXPECT_LT(elapsed, 2.0f);
    EXPECT_GT(elapsed, 0.3f);

    // The carried velocity makes a moving target lag behind, then catch up.
    float x = 0.0f, v = 0.0f;
    x = SmoothDamp(x, 1.0f, v, 0.5f, 0.1f);
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    EXPECT_GT(v, 0.0f);
}

TEST(MathTest, SmoothDampStaysFiniteWithoutTimeOrSmoothing) {
    Vector3 velocity(3, 0, 0);
    // A frame of no time (a paused game) changes nothing.
    EXPECT_EQ(SmoothDamp(Vector3(1, 2, 3), Vector3(9), velocity, 0.2f, 0.0f), Vector3(1, 2, 3));
    EXPECT_EQ(velocity, Vector3(3, 0, 0));
    // Zero or negative smoothing times jump to the target instead of dividing by zero.
    for (float smoothTime : {0.0f, -1.0f, 1e-9f}) {
        Vector3 v(0.0f);
        const Vector3 p = SmoothDamp(Vector3(0.0f), Vector3(5, 0, 5), v, smoothTime, 1.0f / 60.0f);
        ExpectNear(p, Vector3(5, 0, 5), 1e-3f);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

} // namespace
} // namespace hf
