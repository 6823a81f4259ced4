/*
 * Holds the slow factors placed on one agent and sets the agent's navigation speed from the
 * smallest of them. Each Initialize adds a factor and a subscription to the agent's removal, and
 * each matching RemoveSlow takes one of both away. When the list runs empty or the agent is
 * removed, ResetAgent restores the speed, pools the visual and destroys the component.
 */
#include "game/agents/AgentSlower.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "framework/Poolable.h"

#include <algorithm>

namespace hf {

AgentSlower& AgentSlower::For(Agent& agent) {
    // An ended slower can still be among the components until its destruction takes effect, so it
    // is passed over.
    for (const auto& component : agent.sceneObject().components())
        if (auto* slower = dynamic_cast<AgentSlower*>(component.get());
            slower && slower->IsAlive() && !slower->hasEnded())
            return *slower;
    return agent.sceneObject().AddComponent<AgentSlower>();
}

void AgentSlower::Initialize(float slowFactor, const SceneObject* slowfxPrefab, const Vector3& position,
                             float scale) {
    if (m_Ended)
        return;
    LazyLoad();
    Agent* target = m_Agent.Get();
    if (!target)
        return;
    m_CurrentEffects.push_back(slowFactor);
    // The strongest slow wins; slows do not multiply.
    const float effective = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end());
    // Taken from the authored speed, not the current one, so slows cannot compound: at speed 4,
    // factors 0.8 then 0.5 give 3.2, then 2.
    if (NavMeshAgent* nav = target->navigationAgent())
        nav->speed = effective * target->originalMovementSpeed;
    if (!m_SlowFx && slowfxPrefab) {
        SceneObject& fx = Poolable::TryGetPoolable(*slowfxPrefab);
        Transform& t = fx.transform();
        t.SetParent(&transform(), false);
        t.SetLocalPosition(position);
        t.SetLocalScale(t.localScale() * scale);
        m_SlowFx.Reset(&fx);
    }
    target->removed.Subscribe(this, &AgentSlower::OnRemoved);
    ++m_RemovedSubscriptions;
}

void AgentSlower::RemoveSlow(float slowFactor) {
    if (m_Ended)
        return;
    // The comparison is exact, so the caller must pass the very factor it gave; of several equal
    // factors only one entry goes.
    const auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it == m_CurrentEffects.end())
        return; // not a slow this agent holds
    StopListening();
    m_CurrentEffects.erase(it);
    // Ending one of several slows leaves the speed as it is.
    if (m_CurrentEffects.empty())
        ResetAgent();
}

void AgentSlower::ResetAgent() {
    if (m_Ended)
        return;
    m_Ended = true;
    m_CurrentEffects.clear();
    while (m_RemovedSubscriptions > 0)
        StopListening();
    if (Agent* target = m_Agent.Get())
        if (NavMeshAgent* nav = target->navigationAgent())
            nav->speed = target->originalMovementSpeed;
    if (SceneObject* fx = m_SlowFx.Get()) {
        Poolable::TryPool(*fx);
        // Initialize multiplies the scale it finds, so a 2 left here would become 4 at the next
        // scale of 2.
        fx->transform().SetLocalScale(Vector3(1.0f));
    }
    m_SlowFx.Reset();
    Destroy(*this);
}

void AgentSlower::OnRemoved(DamageableBehaviour&) {
    // The first call ends everything; the calls of the other subscriptions of the same
    // removal find nothing left.
    ResetAgent();
}

void AgentSlower::StopListening() {
    if (m_RemovedSubscriptions == 0)
        return;
    // Counted down even when the agent is gone, or the loops that drain the count would never end.
    --m_RemovedSubscriptions;
    if (Agent* target = m_Agent.Get())
        target->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
}

void AgentSlower::OnDestroy() {
    // The agent outlives this component in its pool.
    while (m_RemovedSubscriptions > 0)
        StopListening();
}

} // namespace hf
