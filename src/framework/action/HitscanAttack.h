#pragma once

#include "engine/scene/Component.h"
#include "framework/Timer.h"

#include <memory>

namespace hf {

class Damager;
class DamageableBehaviour;
class Targetable;

// An attack that cannot miss: a short delay after the attack, the object's Damager hits
// the target where the line of fire meets it then, shows its impact effect there, and the object goes back
// to its pool. A target that has left play in the meantime is spared.
class HitscanAttack : public Component {
public:
    // Seconds from the attack to the hit; 0 or less becomes 0.1.
    float delay = 0.1f;

    void AttackEnemy(const Vector3& origin, Targetable& enemy);
    void DealDamage();

    void Reflect(FieldVisitor& v) override { v.Field("delay", delay, k_SecondsRange); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEnemyRemoved(DamageableBehaviour& enemy);
    void ForgetEnemy();
    Vector3 ImpactPoint(const Targetable& enemy) const;

    std::unique_ptr<Timer> m_Timer;
    Ref<Targetable> m_Enemy;
    Vector3 m_Origin{0.0f};
    Ref<Damager> m_Damager;
    bool m_PauseTimer = true;
};

} // namespace hf
