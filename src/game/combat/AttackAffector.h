#pragma once

#include "game/combat/Affector.h"
#include "game/combat/ITowerRadiusProvider.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hf {

class Damager;
class ILauncher;
class RandomAudioSource;
class SceneObject;
class Targetable;
class Targetter;

// Attacks at a steady rate while its targetter holds a target, handing the attack
// template and the firing points to the launcher on the same object.
class AttackAffector : public Affector, public ITowerRadiusProvider {
public:
    using Filter = std::function<bool()>;

    // The attack: a projectile or hit object carrying a Damager.
    Ref<SceneObject> projectile;
    std::vector<Ref<SceneObject>> projectilePoints;
    // Reference point for ordering targets by distance.
    Ref<SceneObject> epicenter;
    // Attack every target in range at once instead of the current target only.
    bool isMultiAttack = false;
    // Attacks per second.
    float fireRate = 1.0f;
    Ref<RandomAudioSource> randomAudioSource;
    Ref<Targetter> towerTargetter;
    Color radiusEffectColor{1.0f, 1.0f, 1.0f, 0.3f};
    // When set, an attack happens only if it returns true.
    Filter fireCondition;

    float searchRate() const;
    void SetSearchRate(float rate);
    Targetable* trackingEnemy() const { return m_TrackingEnemy.Get(); }

    float effectRadius() const override;
    Color effectColor() const override { return radiusEffectColor; }
    Targetter* targetter() const override { return towerTargetter.Get(); }

    // The Damager on the attack template, if any.
    Damager* damagerProjectile() const;
    // Direct damage (a bought override where set) plus the template's splash damage.
    float GetProjectileDamage() const;
    // A bought damage for this tower's shots; the shared template is never written.
    void SetDamageOverride(float damage) { m_DamageOverride = damage; }
    // Readies a copy of the attack for its shot: this ability's damage and the name
    // its hits are credited to in the run report.
    void PrepareAttack(SceneObject& copy) const;
    // The tower kind whose shots these are; empty for an agent's weapon.
    const std::string& creditName() const { return m_CreditName; }

    using Affector::Initialize;
    void Initialize(const IAlignmentProvider* affectorAlignment, std::uint32_t mask) override;
    virtual void SetUpTimers();
    virtual void OnFireTimer();
    virtual void FireProjectile();
    int ByDistance(const Targetable& first, const Targetable& second) const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnAcquiredTarget(Targetable& target);
    void OnLostTarget();
    void Unsubscribe();

    ILauncher* m_Launcher = nullptr;
    Ref<Component> m_LauncherComponent; // keeps m_Launcher's presence checkable
    bool m_WarnedNoLauncher = false;
    float m_FireTimer = 0.0f;
    Ref<Targetable> m_TrackingEnemy;
    Ref<Targetter> m_Subscribed; // the targetter whose events this ability listens to
    std::optional<float> m_DamageOverride;
    std::string m_CreditName;
    // Live targets of a multiple attack, copied from the targetter's list each attack.
    std::vector<Targetable*> m_Volley;
};

} // namespace hf
