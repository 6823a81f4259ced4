#include "engine/navigation/internal/YawTurn.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hf {
namespace {

// The heading, in degrees from +z towards +x, that a yaw-only turn faces.
float HeadingOf(const Quaternion& q) {
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

Quaternion Yaw(float degrees) {
    return Quaternion(std::cos(glm::radians(degrees) * 0.5f), 0.0f, std::sin(glm::radians(degrees) * 0.5f),
                      0.0f);
}

Vector3 Facing(float degrees) {
    return {std::sin(glm::radians(degrees)), 0.0f, std::cos(glm::radians(degrees))};
}

// Wrapped to -180 .. 180.
float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

TEST(YawTurnTest, StepsTheShortWayRoundAndStopsOnTheWantedHeading) {
    struct Case {
        float from, wanted, step, next;
    };
    const Case cases[] = {
        {0, 90, 10, 10},      {0, -90, 10, -10},   {170, -170, 5, 175}, // across the back, the short way
        {-170, 170, 5, -175}, {0, 4, 10, 4},       {30, 25, 10, 25},    // within a step: facing it
        {0, 178, 30, 30},     {10, 10, 0, 10},     {0, 120, 400, 120},  // a step over a half turn arrives
        {45, 46, 0, 45},      {-90, 135, 20, -110}};
    YawTurn turn;
    for (const Case& c : cases) {
        // Directions of any length: only the way counts.
        const Quaternion next = turn.Towards(Yaw(c.from), Facing(c.wanted) * 3.5f, c.step);
        EXPECT_NEAR(Wrapped(HeadingOf(next) - c.next), 0.0f, 1e-3f)
            << "from " << c.from << " towards " << c.wanted << " by " << c.step;
        EXPECT_NEAR(glm::length(next), 1.0f, 1e-6f);
        EXPECT_EQ(next.x, 0.0f);
        EXPECT_EQ(next.z, 0.0f);
    }
}

TEST(YawTurnTest, RepeatedStepsArriveWithoutDrifting) {
    YawTurn turn;
    Quaternion q = Yaw(-60.0f);
    for (int i = 0; i < 1000; ++i)
        q = turn.Towards(q, Facing(i < 500 ? 100.0f : -60.0f), 1.7f);
    EXPECT_NEAR(Wrapped(HeadingOf(q) + 60.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);

    // A tilted object turns the general way and still ends up facing the direction.
    Quaternion tilted = glm::angleAxis(glm::radians(20.0f), Axis::Right);
    for (int i = 0; i < 200; ++i)
        tilted = turn.Towards(tilted, Facing(90.0f), 5.0f);
    EXPECT_NEAR(glm::dot(tilted * Axis::Forward, Facing(90.0f)), 1.0f, 1e-4f);
}

} // namespace
} // namespace hf
