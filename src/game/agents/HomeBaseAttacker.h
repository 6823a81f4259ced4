#pragma once

#include "engine/scene/Component.h"
#include "framework/Timer.h"

#include <memory>

namespace hf {

class Agent;
class DamageableBehaviour;
class Node;

// Makes an agent whose route ends at the home base charge for a moment, hit the base
// with its Damager and leave play. A dead agent does not hit.
class HomeBaseAttacker : public Component {
public:
    float homeBaseAttackChargeTime = 0.5f;
    Ref<Agent> agent;

    bool isChargingHomeBaseAttack() const { return m_IsChargingHomeBaseAttack; }

    void Reflect(FieldVisitor& v) override {
        v.Field("homeBaseAttackChargeTime", homeBaseAttackChargeTime, k_SecondsRange);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void AttackHomeBase();
    void OnDied(DamageableBehaviour& agentBehaviour);
    void OnDestinationReached(Node& homeBase);

private:
    std::unique_ptr<Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    Ref<DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
};

} // namespace hf
