#pragma once

#include "game/agents/Agent.h"

namespace hf {

class AttackAffector;
class Targetter;
class Tower;

// An agent that turns on a tower at the blockage when its road is walled off, and walks
// on once that tower is gone.
//
// Its weapon is the attack ability on the same object, whose targetter (on a child
// object) is sent to the end of the partial path to find a tower there. An agent
// without a weapon keeps walking towards the end of its partial path.
class AttackingAgent : public Agent {
public:
    // Whether the weapon fires at whatever it finds from the start of each life.
    bool autoAttack = false;

    Tower* targetTower() const { return m_TargetTower.Get(); }
    AttackAffector* attackAffector() const { return m_AttackAffector.Get(); }

    void LazyLoad() override;
    void Initialize() override;
    void Remove() override;
    // The weapon's current target when it is a tower.
    virtual Tower* GetClosestTower() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    void OnDestroy() override;
    virtual void AttackingUpdate();
    virtual void OnTargetTowerDestroyed(DamageableBehaviour& tower);

    // Takes `tower` (or none) as the target, moving the removal listener over to it.
    void SetTargetTower(Tower* tower);

    Ref<Tower> m_TargetTower;
    Ref<AttackAffector> m_AttackAffector;

private:
    Targetter* WeaponTargetter() const;
    // The targetter back where the designer put it on the agent.
    void ReturnTargetter();
    void SetWeaponEnabled(bool enabled);

    Vector3 m_TargetterLocalPosition{0.0f};
    bool m_TargetterPlaced = false; // m_TargetterLocalPosition read
};

} // namespace hf
