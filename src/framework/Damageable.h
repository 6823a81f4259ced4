#pragma once

#include "engine/core/Event.h"
#include "framework/HealthChangeInfo.h"
#include "framework/SerializableInterface.h"

namespace hf {

// The health model shared by towers, agents and home bases: health, alignment and the
// events raised when health changes. Embedded in its DamageableBehaviour.
class Damageable {
public:
    virtual ~Damageable() = default;

    float maxHealth = 0.0f;
    float startingHealth = 0.0f;
    SerializableIAlignmentProvider alignment;

    Event<> reachedMaxHealth;
    Event<HealthChangeInfo> damaged;
    Event<HealthChangeInfo> healed;
    Event<HealthChangeInfo> died;
    Event<HealthChangeInfo> healthChanged;

    float currentHealth() const { return m_CurrentHealth; }
    // Repairs a zero maximum to 1 (with an error line) rather than dividing by it.
    float normalisedHealth();
    const IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    bool isDead() const { return m_CurrentHealth <= 0.0f; }
    bool isAtMaxHealth() const;

    virtual void Init() { m_CurrentHealth = startingHealth; }
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float newStartingHealth);
    // Unclamped and without damage, heal or death events.
    void SetHealth(float health);
    // Unclamped and without any event at all: setting up a fresh object.
    void SetHealthSilently(float health) { m_CurrentHealth = health; }
    bool TakeDamage(float damage, const IAlignmentProvider* damageAlignment, HealthChangeInfo& output);
    HealthChangeInfo IncreaseHealth(float health);

    void Reflect(FieldVisitor& v) {
        v.Field("maxHealth", maxHealth, k_HealthRange);
        v.Field("startingHealth", startingHealth, k_HealthRange);
        v.Field("alignment", alignment);
    }

protected:
    void ChangeHealth(float healthIncrement, const HealthChangeInfo& info);

private:
    float m_CurrentHealth = 0.0f;
};

} // namespace hf
