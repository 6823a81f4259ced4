#pragma once

#include "engine/core/Reflection.h"

#include <cmath>

namespace hf {

// Designer amounts of health and damage.
inline constexpr FieldRange k_HealthRange{0, 1.0e9};

class Damageable;
class IAlignmentProvider;

// One change of a health model, passed by value with its events.
struct HealthChangeInfo {
    Damageable* damageable = nullptr;
    float oldHealth = 0.0f;
    float newHealth = 0.0f;
    // The attacker's alignment; none for heals and changes without an attacker.
    const IAlignmentProvider* damageAlignment = nullptr;

    float healthDifference() const { return newHealth - oldHealth; }
    float absHealthDifference() const { return std::fabs(healthDifference()); }
};

} // namespace hf
