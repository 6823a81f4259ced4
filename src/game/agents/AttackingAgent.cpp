#include "game/agents/AttackingAgent.h"

#include "engine/navigation/NavMeshAgent.h"

namespace hf {

void AttackingAgent::PathUpdate() {
    switch (state) {
    case State::OnCompletePath:
        OnCompletePathUpdate();
        break;
    case State::OnPartialPath:
        OnPartialPathUpdate();
        break;
    case State::Attacking:
        AttackingUpdate();
        break;
    case State::PushingThrough:
    case State::PathComplete:
        break;
    }
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked())
        state = State::OnCompletePath;
    // Otherwise the navigation agent walks on to the end of its partial path; choosing a
    // tower there and engaging it is the weapon's part.
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower)
        return; // the weapon fires by itself
    MoveToNode();
    if (NavMeshAgent* nav = navigationAgent())
        nav->SetStopped(false);
    state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
}

void AttackingAgent::OnTargetTowerDestroyed(DamageableBehaviour& tower) {
    if (m_TargetTower.Raw() == &tower)
        SetTargetTower(nullptr);
}

void AttackingAgent::SetTargetTower(DamageableBehaviour* tower) {
    if (DamageableBehaviour* old = m_TargetTower.Get())
        old->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower.Reset(tower);
    if (tower)
        tower->removed.Subscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
}

void AttackingAgent::Remove() {
    Agent::Remove();
    SetTargetTower(nullptr);
}

} // namespace hf
