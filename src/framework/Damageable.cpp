/*
 * Applies damage and healing to a clamped health value and tells subscribers about it. TakeDamage
 * and IncreaseHealth both go through ChangeHealth, which raises healthChanged first; the more
 * specific events follow with a record of the old and new health. SetHealth skips the clamp and
 * raises healthChanged alone.
 */
#include "framework/Damageable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hf {

namespace {
constexpr float k_Epsilon = std::numeric_limits<float>::denorm_min();

// The tolerance grows with the values: around 100 it is about 0.0001. The tiny floor lets two
// zeros compare equal, since the test is strict.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), k_Epsilon * 8.0f);
}
} // namespace

float Damageable::normalisedHealth() {
    if (std::fabs(maxHealth) <= k_Epsilon) {
        Log::Error("Max Health is 0");
        maxHealth = 1.0f;
    }
    return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const {
    return Approximately(maxHealth, m_CurrentHealth);
}

void Damageable::SetMaxHealth(float health) {
    if (health <= 0.0f)
        return;
    // Current health stays as it is; Init is what copies the starting value into it.
    maxHealth = startingHealth = health;
}

void Damageable::SetMaxHealth(float health, float newStartingHealth) {
    if (health <= 0.0f)
        return;
    maxHealth = health;
    startingHealth = newStartingHealth;
}

void Damageable::SetHealth(float health) {
    const float previous = m_CurrentHealth;
    m_CurrentHealth = health;
    healthChanged.Raise(HealthChangeInfo{this, previous, health, nullptr});
}

bool Damageable::TakeDamage(float damage, const IAlignmentProvider* damageAlignment,
                            HealthChangeInfo& output) {
    output = HealthChangeInfo{this, m_CurrentHealth, m_CurrentHealth, damageAlignment};
    const IAlignmentProvider* own = alignmentProvider();
    // A missing alignment on either side lets the damage through. On refusal the output still
    // holds equal old and new health.
    if (damageAlignment && own && !damageAlignment->CanHarm(own))
        return false;
    // Stops a dead model from raising damaged and died again.
    if (isDead())
        return false;
    ChangeHealth(-damage, output);
    // Taken after the clamp: 50 damage to 30 health records a change of -30, not -50.
    output.newHealth = m_CurrentHealth;
    damaged.Raise(output);
    if (isDead())
        died.Raise(output);
    return true;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    HealthChangeInfo record{this, m_CurrentHealth, m_CurrentHealth, nullptr};
    ChangeHealth(health, record);
    record.newHealth = m_CurrentHealth;
    healed.Raise(record);
    // Tests the result, not the change, so healing an already full model raises this too.
    if (isAtMaxHealth())
        reachedMaxHealth.Raise();
    return record;
}

void Damageable::ChangeHealth(float healthIncrement, const HealthChangeInfo& info) {
    const float previous = m_CurrentHealth;
    // Written as max(min) so a negative authored maximum cannot break the clamp.
    m_CurrentHealth = std::max(0.0f, std::min(previous + healthIncrement, maxHealth));
    healthChanged.Raise(HealthChangeInfo{info.damageable, previous, m_CurrentHealth, info.damageAlignment});
}

} // namespace hf
