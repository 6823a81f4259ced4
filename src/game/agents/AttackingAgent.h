#pragma once

#include "game/agents/Agent.h"

namespace hf {

// An agent that turns on a tower at the blockage when its road is walled off, and walks
// on once that tower is gone.
//
// The tower is found by the agent's weapon (an attack ability with a targetter on the
// same object). Until agents carry one, a blocked attacking agent keeps walking towards
// the end of its partial path.
class AttackingAgent : public Agent {
public:
    // Whether the weapon fires at whatever it finds from the start of each life.
    bool autoAttack = false;

    DamageableBehaviour* targetTower() const { return m_TargetTower.Get(); }

    void Remove() override;

    void Reflect(FieldVisitor& v) override {
        Agent::Reflect(v);
        v.Field("autoAttack", autoAttack);
    }

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void AttackingUpdate();
    virtual void OnTargetTowerDestroyed(DamageableBehaviour& tower);

    // Takes `tower` (or none) as the target, moving the removal listener over to it.
    void SetTargetTower(DamageableBehaviour* tower);

    Ref<DamageableBehaviour> m_TargetTower;
};

} // namespace hf
