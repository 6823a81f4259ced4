/*
 * Provides the integer coordinate used for cells and footprints, with arithmetic, lengths, a hash,
 * text and reflection. The operators compute in unsigned 32-bit integers through U and return
 * through Wrap, because signed overflow is undefined in C++. Conversion from floats goes through
 * Truncate, which handles the values a plain cast cannot.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace hf {

// An integer cell coordinate on a placement area. Arithmetic wraps like 32-bit machine
// integers instead of overflowing; the squared and Manhattan lengths are widened.
struct IntVector2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}
    // Each component truncated toward zero, saturating at the integer range (NaN gives 0).
    explicit IntVector2(const Vector2& v) : x(Truncate(v.x)), y(Truncate(v.y)) {}

    // Only declared here, since the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const IntVector2 one;
    static const IntVector2 zero;

    // Widened before multiplying: 50000 * 50000 is 2,500,000,000, which does not fit in 32 bits.
    std::int64_t sqrMagnitude() const { return std::int64_t{x} * x + std::int64_t{y} * y; }
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude()))); }
    std::int64_t manhattanDistance() const { return std::abs(std::int64_t{x}) + std::abs(std::int64_t{y}); }

    bool operator==(const IntVector2&) const = default;
    IntVector2 operator+(const IntVector2& o) const { return {Wrap(U(x) + U(o.x)), Wrap(U(y) + U(o.y))}; }
    IntVector2 operator-(const IntVector2& o) const { return {Wrap(U(x) - U(o.x)), Wrap(U(y) - U(o.y))}; }
    // The lowest value has no positive counterpart and wraps to itself.
    IntVector2 operator-() const { return {Wrap(0u - U(x)), Wrap(0u - U(y))}; }
    IntVector2 operator*(std::int32_t s) const { return {Wrap(U(x) * U(s)), Wrap(U(y) * U(s))}; }
    // The type of the factor picks the result: (3, 5) * 2 is the cell (6, 10), while (3, 5) * 0.5f
    // is the Vector2 (1.5, 2.5).
    Vector2 operator*(float s) const { return {static_cast<float>(x) * s, static_cast<float>(y) * s}; }
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // Equal coordinates give equal hashes, and the different factors make the order count: (1, 2)
    // gives 92821 ^ 62 = 92843, (2, 1) gives 185642 ^ 31 = 185653.
    std::int32_t GetHashCode() const { return Wrap((U(x) * 92821u) ^ (U(y) * 31u)); }
    // "X: 2, Y: -1".
    std::string ToString() const { return "X: " + std::to_string(x) + ", Y: " + std::to_string(y); }

    void Reflect(FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
    }

private:
    static constexpr std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
    static constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
    static std::int32_t Truncate(float v) {
        constexpr float k_Limit = 2147483648.0f; // 2^31, exactly representable
        if (std::isnan(v))
            return 0;
        // The largest int32, 2^31 - 1, has no exact float, so the test is against 2^31 and
        // includes it. Casting a value beyond the range would be undefined.
        if (v >= k_Limit)
            return std::numeric_limits<std::int32_t>::max();
        if (v <= -k_Limit)
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
};

inline constexpr IntVector2 IntVector2::one{1, 1};
inline constexpr IntVector2 IntVector2::zero{0, 0};

inline IntVector2 operator*(std::int32_t s, const IntVector2& v) {
    return v * s;
}
inline Vector2 operator*(float s, const IntVector2& v) {
    return v * s;
}

} // namespace hf
