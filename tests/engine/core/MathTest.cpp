#include "engine/core/Math.h"

#include "ExpectNear.h"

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

} // namespace
} // namespace hf
