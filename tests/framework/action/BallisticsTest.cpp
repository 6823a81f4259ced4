/*
 * Checks the aiming arithmetic against values worked out by hand: flight times, fire angles, fire
 * vectors and leading points. The linear functions move a shot along a straight line with optional
 * acceleration; the ballistic ones add gravity and a choice between a high and a low arc. Leading
 * points build on flight times, refining a guess pass by pass for a moving target. Where there is
 * no solution, a time or angle is NaN and a vector is zero.
 */
#include "framework/action/Ballistics.h"

#include "support/ExpectNear.h"

#include <cmath>

namespace hf {
namespace {

using Arc = BallisticArcHeight;
// Serves both as the firing position and as the zero vector that stands for "no shot".
const Vector3 k_Origin{0.0f};

TEST(BallisticsTest, LinearFlightTimeIsTheRootOfTheMotion) {
    // Ten units at a steady 5 per second take 2 s. With an acceleration of 2 the equation is 10 =
    // 5t + t², whose positive root (√65 - 5) / 2 equals 20 / (5 + √65), about 1.53 s.
    EXPECT_FLOAT_EQ(Ballistics::CalculateLinearFlightTime(k_Origin, {10, 0, 0}, 5, 0), 2.0f);
    EXPECT_NEAR(Ballistics::CalculateLinearFlightTime(k_Origin, {10, 0, 0}, 5, 2),
                20 / (5 + std::sqrt(65.0f)), 1e-5f);
    // No speed and no acceleration never arrives: no finite time, and a lead stays on the target.
    EXPECT_TRUE(std::isnan(Ballistics::CalculateLinearFlightTime(k_Origin, {10, 0, 0}, 0, 0)));
    ExpectNear(Ballistics::CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 0, 0, 2),
               {10, 0, 0});
}

TEST(BallisticsTest, LinearLeadsRefineWithEachPass) {
    struct Case {
        int precision;
        Vector3 expected;
    };
    // Pass 0 is the target itself. Pass 1 flies 10 units at speed 10, so the target has moved 1 s
    // along z. Pass 2 flies √101 units and gives 1.00499. The passes close in on √(100 / 99),
    // about 1.0050.
    for (const Case& c : {Case{0, {10, 0, 0}}, Case{1, {10, 0, 1}}, Case{2, {10, 0, std::sqrt(101.0f) / 10}},
                          Case{4, {10, 0, 1.0050}}}) {
        SCOPED_TRACE(c.precision);
        ExpectNear(Ballistics::CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 10, 0,
                                                                 c.precision),
                   c.expected);
    }
}

TEST(BallisticsTest, FireAnglesPickTheirArcAndFailOutOfReach) {
    const Vector3 target{10, 0, 0};
    // On level ground sin(2a) = g x distance / speed² = 98.1 / 100 = 0.981, so 2a is 78.82 or
    // 101.18 degrees. The two arcs are therefore 39.41 and 50.59, which add up to 90.
    EXPECT_NEAR(Ballistics::CalculateBallisticFireAngle(k_Origin, target, 10, Arc::UseHigh, 9.81f), 50.59f,
                0.01f);
    EXPECT_NEAR(Ballistics::CalculateBallisticFireAngle(k_Origin, target, 10, Arc::UseLow, 9.81f), 39.41f,
                0.01f);
    EXPECT_NEAR(Ballistics::CalculateBallisticFireAngle(k_Origin, target, 10, Arc::PreferLow, 9.81f), 39.41f,
                0.01f);
    // At speed 9 the same formula gives 98.1 / 81, about 1.21, which no sine reaches. The Prefer
    // choices have no other arc to fall back on either.
    for (Arc arc : {Arc::UseHigh, Arc::UseLow, Arc::PreferHigh, Arc::PreferLow}) {
        EXPECT_TRUE(std::isnan(Ballistics::CalculateBallisticFireAngle(k_Origin, target, 9, arc, 9.81f)));
        ExpectNear(Ballistics::CalculateBallisticFireVectorFromVelocity(k_Origin, target, 9, arc, 9.81f),
                   k_Origin);
    }
    // Straight above or below.
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(k_Origin, {0, -5, 0}, 10, Arc::PreferHigh, 9.81f),
              90.0f);
    // The low arc to a point straight below is a shot straight down, while the high one goes up
    // and falls back.
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(k_Origin, {0, -5, 0}, 10, Arc::UseLow, 9.81f), -90.0f);
}

TEST(BallisticsTest, FlightTimeTakesTheRootWhoseTravelIsNearerTheTarget) {
    // The shell rises at 10 x sin 45, about 7.07, and g 10 brings it down again after 2 x 7.07 /
    // 10 = √2 s, 10 units away.
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(k_Origin, {10, 0, 0}, 10, 45, 10), std::sqrt(2.0f),
                1e-5f);
    // At 30 degrees and 10 units per second (g 10) the shell is 0.9 up at t = 0.2354 s,
    // 2.04 units out, and again at 0.7646 s, 6.62 out: the target's distance decides.
    const float early = (1 - std::sqrt(0.28f)) / 2;
    // Both times solve 5t - 5t² = 0.9, where 5 is the upward speed 10 x sin 30 and also half of g.
    const float late = (1 + std::sqrt(0.28f)) / 2;
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(k_Origin, {1.8f, 0.9f, 0}, 10, 30, 10), early,
                1e-4f);
    // This target lies along z, so the distance compared is the one over the ground, not x alone.
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(k_Origin, {0, 0.9f, 6.0f}, 10, 30, 10), late, 1e-4f);
}

TEST(BallisticsTest, FireVectorFromAnAngleReachesTheTarget) {
    const Vector3 v = Ballistics::CalculateBallisticFireVectorFromAngle(k_Origin, {10, 0, 0}, 45, 9.81f);
    // At 45 degrees the range is speed² / g, so 10 units need a speed of √98.1, about 9.90.
    EXPECT_NEAR(glm::length(v), std::sqrt(98.1f), 1e-3f);
    ExpectNear(glm::normalize(v), glm::normalize(Vector3{1, 1, 0}));
    // Nothing reaches a target straight above, or at an angle past the vertical.
    ExpectNear(Ballistics::CalculateBallisticFireVectorFromAngle(k_Origin, {0, 5, 0}, 45, 9.81f), k_Origin);
    ExpectNear(Ballistics::CalculateBallisticFireVectorFromAngle(k_Origin, {10, 0, 0}, 95, 9.81f), k_Origin);
}

// A count of 1 still gives the target itself here, whereas the linear form already leads with 1
// and returns the bare target for 0.
TEST(BallisticsTest, BallisticLeadsFollowTheTargetOrGiveNoShot) {
    const Vector3 target{10, 0, 0};
    const Vector3 velocity{0, 0, 1};
    ExpectNear(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(k_Origin, target, velocity, 12,
                                                                         Arc::UseLow, 9.81f, 1),
               target);
    // Each pass lands the shell where the target will be after the flight to the last guess.
    Vector3 lead;
    ASSERT_TRUE(Ballistics::TryBallisticLeadingTargetPointWithSpeed(k_Origin, target, velocity, 12,
                                                                    Arc::UseLow, 9.81f, 4, lead));
    // The target moves 1 unit per second along z, so its z at the meeting point equals the flight
    // time. Computing that time afresh from the lead shows that the passes have settled.
    const float angle = Ballistics::CalculateBallisticFireAngle(k_Origin, lead, 12, Arc::UseLow, 9.81f);
    const float t = Ballistics::CalculateBallisticFlightTime(k_Origin, lead, 12, angle, 9.81f);
    EXPECT_NEAR(lead.z, t, 0.01f);
    ASSERT_TRUE(
        Ballistics::TryBallisticLeadingTargetPointWithAngle(k_Origin, target, velocity, 45, 9.81f, 4, lead));
    // A shot at 45 degrees needs about 1.43 s for 10 units, so the target is more than one unit
    // further on.
    EXPECT_GT(lead.z, 1.0f);
    // Out of reach: no point at all, the public form's zero vector.
    EXPECT_FALSE(Ballistics::TryBallisticLeadingTargetPointWithSpeed(k_Origin, target, velocity, 9,
                                                                     Arc::PreferHigh, 9.81f, 4, lead));
    ExpectNear(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(k_Origin, target, velocity, 9,
                                                                         Arc::PreferHigh, 9.81f, 4),
               k_Origin);
}

} // namespace
} // namespace hf
