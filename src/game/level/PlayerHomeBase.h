#pragma once

#include "framework/DamageableBehaviour.h"

#include <vector>

namespace hf {

class Agent;

// What the player defends. It sits on the last node of a route; agents that reach it
// charge inside its trigger volume and then wear its health down. (Charge and attack
// effects and sounds join it with the effect and audio modules.)
class PlayerHomeBase : public DamageableBehaviour {
public:
    // Attacking agents inside the trigger volume, in order of entry.
    const std::vector<Ref<Agent>>& agentsInside() const { return m_CurrentAgentsInside; }

    void RemoveTarget(Agent* agent);

protected:
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnAgentRemoved(DamageableBehaviour& targetable);

    std::vector<Ref<Agent>> m_CurrentAgentsInside;
};

} // namespace hf
