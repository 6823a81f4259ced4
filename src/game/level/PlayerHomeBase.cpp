#include "game/level/PlayerHomeBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/Agent.h"
#include "game/agents/HomeBaseAttacker.h"

#include <algorithm>

namespace hf {

namespace {

HomeBaseAttacker* AttackerOf(Collider& other) {
    return other.sceneObject().GetComponentInParent<HomeBaseAttacker>();
}

} // namespace

void PlayerHomeBase::OnDestroy() {
    for (const Ref<Agent>& agent : m_CurrentAgentsInside)
        if (Agent* a = agent.Get())
            a->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    DamageableBehaviour::OnDestroy();
}

void PlayerHomeBase::OnTriggerEnter(Collider& other) {
    HomeBaseAttacker* attacker = AttackerOf(other);
    if (!attacker || !attacker->agent)
        return;
    Agent& agent = *attacker->agent;
    m_CurrentAgentsInside.emplace_back(&agent);
    // An agent that dies or finishes its attack inside leaves the list through this.
    agent.removed.Subscribe(this, &PlayerHomeBase::OnAgentRemoved);
}

void PlayerHomeBase::OnTriggerExit(Collider& other) {
    if (HomeBaseAttacker* attacker = AttackerOf(other))
        RemoveTarget(attacker->agent.Get());
}

void PlayerHomeBase::RemoveTarget(Agent* agent) {
    if (!agent)
        return;
    const auto found = std::find(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), agent);
    if (found != m_CurrentAgentsInside.end())
        m_CurrentAgentsInside.erase(found);
}

void PlayerHomeBase::OnAgentRemoved(DamageableBehaviour& targetable) {
    targetable.removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    RemoveTarget(dynamic_cast<Agent*>(&targetable));
}

} // namespace hf
