#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace hf {

// Which of the two gravity arcs through a target to use.
enum class BallisticArcHeight { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };
// Whether a ballistic shot keeps its speed and computes the angle, or the other way round.
enum class BallisticFireMode { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

// Closed-form aiming: straight-line fire vectors and flight times under constant
// acceleration, gravity-arc angles, launch velocities and flight times, and leading a
// moving target by a fixed number of refinement passes. Gravity is a positive magnitude;
// the forms without it read the world's. Where no shot reaches the target, angles are
// not-a-number and vectors zero; nothing here returns an infinite value.
class Ballistics {
public:
    static Vector3 CalculateLinearFireVector(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed);
    // Not-a-number when the target cannot be reached.
    static float CalculateLinearFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                           float launchSpeed, float acceleration);
    // The target itself when no finite flight time exists.
    static Vector3 CalculateLinearLeadingTargetPoint(const Vector3& firePosition,
                                                     const Vector3& targetPosition,
                                                     const Vector3& targetVelocity, float launchSpeed,
                                                     float acceleration, int precision);

    static Vector3 CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                         const Vector3& targetPosition, float launchAngle);
    static Vector3 CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                         const Vector3& targetPosition, float launchAngle,
                                                         float gravity);
    static Vector3 CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                            const Vector3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight);
    static Vector3 CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                            const Vector3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight, float gravity);
    // Degrees above the horizontal, or not-a-number.
    static float CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight);
    static float CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight, float gravity);
    static float CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, float fireAngle);
    static float CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, float fireAngle, float gravity);
    // The zero vector when some pass finds no arc.
    static Vector3 CalculateBallisticLeadingTargetPointWithSpeed(const Vector3& firePosition,
                                                                 const Vector3& targetPosition,
                                                                 const Vector3& targetVelocity,
                                                                 float launchSpeed,
                                                                 BallisticArcHeight arcHeight, int precision);
    static Vector3
    CalculateBallisticLeadingTargetPointWithSpeed(const Vector3& firePosition, const Vector3& targetPosition,
                                                  const Vector3& targetVelocity, float launchSpeed,
                                                  BallisticArcHeight arcHeight, float gravity, int precision);
    static Vector3 CalculateBallisticLeadingTargetPointWithAngle(const Vector3& firePosition,
                                                                 const Vector3& targetPosition,
                                                                 const Vector3& targetVelocity,
                                                                 float launchAngle,
                                                                 BallisticArcHeight arcHeight, int precision);
    static Vector3
    CalculateBallisticLeadingTargetPointWithAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                                  const Vector3& targetVelocity, float launchAngle,
                                                  BallisticArcHeight arcHeight, float gravity, int precision);

    // The leading points again, telling a failed pass apart from an aim at the origin.
    static bool TryBallisticLeadingTargetPointWithSpeed(const Vector3& firePosition,
                                                        const Vector3& targetPosition,
                                                        const Vector3& targetVelocity, float launchSpeed,
                                                        BallisticArcHeight arcHeight, float gravity,
                                                        int precision, Vector3& leadingPoint);
    static bool TryBallisticLeadingTargetPointWithAngle(const Vector3& firePosition,
                                                        const Vector3& targetPosition,
                                                        const Vector3& targetVelocity, float launchAngle,
                                                        float gravity, int precision, Vector3& leadingPoint);

    // The world's gravity as a positive magnitude (its vertical part).
    static float WorldGravity();
    static bool IsFinite(const Vector3& v);
};

} // namespace hf

HF_ENUM_NAMES(hf::BallisticArcHeight, {0, "UseHigh"}, {1, "UseLow"}, {2, "PreferHigh"}, {3, "PreferLow"});
HF_ENUM_NAMES(hf::BallisticFireMode, {0, "UseLaunchSpeed"}, {1, "UseLaunchAngle"});
