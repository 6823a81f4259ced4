/*
 * Solves aiming problems for straight and gravity-arc shots without keeping any state. An arc is
 * reduced to a flat distance x and a height difference, solved in that vertical plane, and turned
 * back into a 3D velocity along the horizontal direction to the target. The leading methods build
 * on these solutions: they take the flight time to a guessed point, move the target by that time
 * and repeat. Failure travels as not-a-number through angles and times and as a zero vector
 * through velocities, so each step tests the result of the one before.
 */
#include "framework/action/Ballistics.h"

#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>

namespace hf {
namespace {

constexpr float k_NaN = std::numeric_limits<float>::quiet_NaN();
// What the engine's approximate comparison with 0 still admits.
constexpr float k_ZeroTolerance = std::numeric_limits<float>::denorm_min() * 8.0f;

// Folds infinities into not-a-number, so that one isnan test is enough to detect a failed time.
float Finite(float value) {
    return std::isfinite(value) ? value : k_NaN;
}

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// `direction` (horizontal, unit) tilted up by `radians` towards world up.
Vector3 Tilted(const Vector3& direction, float radians) {
    return direction * std::cos(radians) + Axis::Up * std::sin(radians);
}

} // namespace

bool Ballistics::IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Ballistics::WorldGravity() {
    return std::fabs(Physics::gravity().y);
}

Vector3 Ballistics::CalculateLinearFireVector(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed) {
    // A speed of practically zero is raised to 0.001 so that the result still carries a direction.
    // A negative speed is kept and points away from the target.
    const float speed = std::fabs(launchSpeed) < std::numeric_limits<float>::min() ? 0.001f : launchSpeed;
    const Vector3 line = targetPosition - firePosition;
    const float length = glm::length(line);
    // Written as a negated comparison so that a not-a-number length is caught together with zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return Vector3{0.0f};
    // From the origin to (3, 0, 4) at speed 10, the length is 5 and the result is (6, 0, 8).
    const Vector3 v = line / length * speed;
    return IsFinite(v) ? v : Vector3{0.0f};
}

// For d = 12, s = 1 and a = 2 the root is sqrt(1 + 48) = 7, so t = 24 / 8 = 3, and indeed 1 * 3 +
// 2 * 9 / 2 = 12. Braking that stops the shot short of the target makes the radicand negative, and
// no speed with no acceleration divides by zero; both come out as not-a-number.
float Ballistics::CalculateLinearFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                            float launchSpeed, float acceleration) {
    const float d = glm::length(targetPosition - firePosition);
    if (d == 0.0f)
        return 0.0f;
    const float s = launchSpeed;
    const float a = acceleration;
    // The positive root of d = s t + a t^2 / 2, in a form that stays finite at a = 0.
    return Finite(2.0f * d / (s + std::sqrt(s * s + 2.0f * a * d)));
}

// With the shooter at the origin, a target at x = 10 moving away at 5 and a shot at 10 without
// acceleration, the passes give x = 15, 17.5 and 18.75, closing in on the exact 20. More precision
// means a closer point; 0 or less returns the target position unchanged.
Vector3 Ballistics::CalculateLinearLeadingTargetPoint(const Vector3& firePosition,
                                                      const Vector3& targetPosition,
                                                      const Vector3& targetVelocity, float launchSpeed,
                                                      float acceleration, int precision) {
    Vector3 point = targetPosition;
    for (int pass = 0; pass < precision; ++pass) {
        const float t = CalculateLinearFlightTime(firePosition, point, launchSpeed, acceleration);
        // Measured from the original position, not from the last guess, so passes refine the lead
        // instead of adding leads together.
        const Vector3 next = targetPosition + targetVelocity * t;
        if (!std::isfinite(t) || !IsFinite(next))
            return targetPosition;
        point = next;
    }
    return point;
}

Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                          const Vector3& targetPosition, float launchAngle) {
    return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle, WorldGravity());
}

// Solves the arc equation for speed at a fixed angle: speed^2 = g x^2 / (2 cos(theta) (x
// sin(theta) + h cos(theta))), where h is positive when firing from above. At 45 degrees with x =
// 40, h = 0 and gravity 10, this is 16000 / 40 = 400, so the speed is 20.
Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                          const Vector3& targetPosition, float launchAngle,
                                                          float gravity) {
    const Vector3 flat = Horizontal(targetPosition - firePosition);
    const float x = glm::length(flat);
    const float h = firePosition.y - targetPosition.y;
    const float theta = launchAngle * k_Deg2Rad;
    const float cosTheta = std::cos(theta);
    // Straight above or below, or an angle at or past the vertical: no arc.
    if (!(x > 0.0f) || !(cosTheta > 0.0f))
        return Vector3{0.0f};
    const float r = std::sqrt(2.0f * x * std::sin(theta) + 2.0f * h * cosTheta);
    // The target must lie below the straight line along the launch angle, because gravity only
    // bends the path down. At 45 degrees and x = 10, a target 12 higher makes the radicand
    // negative; its not-a-number root fails this comparison just as zero does.
    if (!(r > 0.0f))
        return Vector3{0.0f};
    const float speed = x * std::sqrt(gravity) * std::sqrt(1.0f / cosTheta) / r;
    const Vector3 v = Tilted(flat / x, theta) * speed;
    return IsFinite(v) ? v : Vector3{0.0f};
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                             const Vector3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight) {
    return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed, arcHeight,
                                                    WorldGravity());
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                             const Vector3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight, float gravity) {
    const float angle =
        CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, gravity);
    if (std::isnan(angle))
        return Vector3{0.0f};
    const Vector3 flat = Horizontal(targetPosition - firePosition);
    const float x = glm::length(flat);
    // Straight above or below there is no horizontal direction to normalize. Any would do, since
    // at 90 or -90 degrees its share of the velocity is practically nil.
    const Vector3 direction = x > 0.0f ? flat / x : Axis::Forward;
    const Vector3 v = Tilted(direction, angle * k_Deg2Rad) * launchSpeed;
    return IsFinite(v) ? v : Vector3{0.0f};
}

float Ballistics::CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight) {
    return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, WorldGravity());
}

float Ballistics::CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight,
                                              float gravity) {
    const float x = glm::length(Horizontal(targetPosition - firePosition));
    const float y = targetPosition.y - firePosition.y;
    // With x at zero the formula below would divide by zero, so vertical shots are settled here.
    // When both points coincide, the low choices go on to the formula, where only the high root
    // exists: UseLow then yields not-a-number and PreferLow yields 90.
    if (x < k_ZeroTolerance) {
        if (arcHeight == BallisticArcHeight::UseHigh || arcHeight == BallisticArcHeight::PreferHigh)
            return 90.0f;
        if (y > 0.0f)
            return 90.0f;
        if (y < 0.0f)
            return -90.0f;
    }
    const float g = gravity;
    const float v2 = launchSpeed * launchSpeed;
    // The arc through (x, y) is a quadratic in the tangent of the angle, and q is its reduced
    // discriminant. At speed 20, gravity 10, x = 32 and y = 0, q is 160000 - 102400 = 57600 and
    // its root 240, so the tangents are 640 / 320 and 160 / 320: about 63.4 and 26.6 degrees. A
    // negative q means the target is out of range.
    const float q = v2 * v2 - g * (g * x * x + 2.0f * y * v2);
    const float root = std::sqrt(q);
    const float high = std::atan((v2 + root) / (g * x));
    const float low = std::atan((v2 - root) / (g * x));
    // Both angles share the root, so a target out of range fails them together and the Prefer
    // choices cannot rescue it. Their fallback matters where one fraction alone is 0 / 0, as the
    // low one is when g * x is 0.
    if (std::isnan(high) && std::isnan(low))
        return k_NaN;
    float chosen = high;
    switch (arcHeight) {
    case BallisticArcHeight::UseHigh:
        chosen = high;
        break;
    case BallisticArcHeight::UseLow:
        chosen = low;
        break;
    case BallisticArcHeight::PreferHigh:
        chosen = std::isnan(high) ? low : high;
        break;
    case BallisticArcHeight::PreferLow:
        chosen = std::isnan(low) ? high : low;
        break;
    }
    return chosen * k_Rad2Deg;
}

float Ballistics::CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                               float launchSpeed, float fireAngle) {
    return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle, WorldGravity());
}

// Finds when the shell is at the target's height: t1 is the earlier crossing, t2 the later. With a
// vertical speed of 20, a target 15 higher and gravity 10, r is 10 and the times are 1 and 3. A
// not-a-number angle passes through to the result.
float Ballistics::CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                               float launchSpeed, float fireAngle, float gravity) {
    const float x = glm::length(Horizontal(targetPosition - firePosition));
    const float h = firePosition.y - targetPosition.y;
    const float theta = fireAngle * k_Deg2Rad;
    const float s = launchSpeed;
    const float g = gravity;
    const float sinTheta = std::sin(theta);
    const float r = std::sqrt(s * s * sinTheta * sinTheta + 2.0f * g * h);
    const float t1 = s * sinTheta / g - r / g;
    const float t2 = s * sinTheta / g + r / g;
    // An earlier crossing at or before launch is no hit, which is the usual case for a target
    // level with the shooter or below. A not-a-number t1 also lands here, and t2 is then
    // not-a-number too.
    if (!(t1 > 0.0f))
        return Finite(t2);
    const float horizontalSpeed = s * std::cos(theta);
    // Both crossings lie ahead, so the horizontal distance decides. In the example above, with x =
    // 15 and a horizontal speed of 5, the shell is 10 short at t1 and exactly there at t2.
    const bool firstIsNearer = std::fabs(x - horizontalSpeed * t1) < std::fabs(x - horizontalSpeed * t2);
    return Finite(firstIsNearer ? t1 : t2);
}

// Unlike the linear version, a failed pass is reported instead of falling back to the target.
// `leadingPoint` then holds the last guess, so use it only when the result is true.
bool Ballistics::TryBallisticLeadingTargetPointWithSpeed(const Vector3& firePosition,
                                                         const Vector3& targetPosition,
                                                         const Vector3& targetVelocity, float launchSpeed,
                                                         BallisticArcHeight arcHeight, float gravity,
                                                         int precision, Vector3& leadingPoint) {
    leadingPoint = targetPosition;
    // Fewer than two passes means no leading: the target position is accepted without testing
    // whether an arc reaches it.
    if (precision < 2)
        return true;
    for (int pass = 0; pass < precision; ++pass) {
        const float angle =
            CalculateBallisticFireAngle(firePosition, leadingPoint, launchSpeed, arcHeight, gravity);
        const float t = CalculateBallisticFlightTime(firePosition, leadingPoint, launchSpeed, angle, gravity);
        if (std::isnan(angle) || std::isnan(t))
            return false;
        leadingPoint = targetPosition + targetVelocity * t;
    }
    return IsFinite(leadingPoint);
}

// Here the angle is fixed, so each pass works out the speed that reaches the current guess and
// then the flight time at that speed.
bool Ballistics::TryBallisticLeadingTargetPointWithAngle(const Vector3& firePosition,
                                                         const Vector3& targetPosition,
                                                         const Vector3& targetVelocity, float launchAngle,
                                                         float gravity, int precision,
                                                         Vector3& leadingPoint) {
    leadingPoint = targetPosition;
    if (precision < 2)
        return true;
    for (int pass = 0; pass < precision; ++pass) {
        // A zero fire vector is an arc that does not exist.
        const float speed = glm::length(
            CalculateBallisticFireVectorFromAngle(firePosition, leadingPoint, launchAngle, gravity));
        if (!(speed > 0.0f))
            return false;
        const float t = CalculateBallisticFlightTime(firePosition, leadingPoint, speed, launchAngle, gravity);
        if (std::isnan(t))
            return false;
        leadingPoint = targetPosition + targetVelocity * t;
    }
    // The last pass has no later one to test its point, so an overflow in it is caught here.
    return IsFinite(leadingPoint);
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity,
                                                         launchSpeed, arcHeight, WorldGravity(), precision);
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision) {
    Vector3 point;
    return TryBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity, launchSpeed,
                                                   arcHeight, gravity, precision, point)
               ? point
               : Vector3{0.0f};
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchAngle, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity,
                                                         launchAngle, arcHeight, WorldGravity(), precision);
}

// The arc height takes no part, because a fixed launch angle already settles the arc.
Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(const Vector3& firePosition,
                                                                  const Vector3& targetPosition,
                                                                  const Vector3& targetVelocity,
                                                                  float launchAngle, BallisticArcHeight,
                                                                  float gravity, int precision) {
    Vector3 point;
    return TryBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity, launchAngle,
                                                   gravity, precision, point)
               ? point
               : Vector3{0.0f};
}

} // namespace hf
