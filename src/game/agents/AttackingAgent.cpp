/*
 * Runs an agent that fights a tower when its path is blocked. PathUpdate dispatches on the state:
 * on a partial path a targetter on a child object is sent to the path's end to pick a tower, and
 * once that tower is in range the agent stops, has its weapon enabled and switches to Attacking.
 * The tower's removed event clears the target, after which AttackingUpdate sets the agent moving
 * again with the weapon off.
 */
#include "game/agents/AttackingAgent.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/Targetter.h"
#include "game/towers/Tower.h"

namespace hf {

void AttackingAgent::Reflect(FieldVisitor& v) {
    Agent::Reflect(v);
    v.Field("autoAttack", autoAttack);
}

void AttackingAgent::LazyLoad() {
    Agent::LazyLoad();
    if (!m_AttackAffector)
        m_AttackAffector.Reset(GetComponent<AttackAffector>());
    // Read once, before the search first moves the targetter; a later read could take a path end
    // for its home position.
    if (const Targetter* sensor = WeaponTargetter(); sensor && !m_TargetterPlaced) {
        m_TargetterLocalPosition = sensor->transform().localPosition();
        m_TargetterPlaced = true;
    }
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
    if (AttackAffector* weapon = m_AttackAffector.Get())
        weapon->Initialize(configuration.alignmentProvider());
    // A life that ended during a search may have left the targetter at a path end, since Remove
    // does not bring it back.
    ReturnTargetter();
    SetWeaponEnabled(autoAttack);
}

Tower* AttackingAgent::GetClosestTower() const {
    const Targetter* sensor = WeaponTargetter();
    return sensor ? dynamic_cast<Tower*>(sensor->GetTarget()) : nullptr;
}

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
    if (!isPathBlocked()) {
        state = State::OnCompletePath;
        ReturnTargetter(); // the way is open again: no blockage to search
        return;
    }
    Targetter* sensor = WeaponTargetter();
    NavMeshAgent* nav = navigationAgent();
    if (!sensor || !nav)
        return; // nothing to fight with: walk on to the end of the partial path
    // Look for a tower where the way ends.
    if (&sensor->sceneObject() != &sceneObject())
        sensor->transform().SetPosition(nav->pathEndPosition());
    Tower* closest = GetClosestTower();
    if (closest != m_TargetTower.Get())
        SetTargetTower(closest);
    Tower* tower = m_TargetTower.Get();
    if (!tower)
        return;
    // Strictly inside: with a radius of 3, a tower at exactly 3 keeps the agent walking. The
    // distance runs from the agent, not from the targetter at the path's end.
    if (!(glm::distance(transform().position(), tower->position()) < sensor->effectRadius()))
        return; // keep walking towards the blockage
    // The weapon is known to exist, since the targetter was reached through it. The targetter
    // comes home before the weapon goes on, so that it searches around the agent.
    if (!m_AttackAffector->enabled()) {
        ReturnTargetter();
        SetWeaponEnabled(true);
    }
    state = State::Attacking;
    nav->SetStopped(true);
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower)
        return; // the weapon fires by itself
    MoveToNode();
    if (NavMeshAgent* nav = navigationAgent())
        nav->SetStopped(false);
    SetWeaponEnabled(false);
    state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    ReturnTargetter();
}

void AttackingAgent::OnTargetTowerDestroyed(DamageableBehaviour& tower) {
    if (m_TargetTower.Raw() == &tower)
        SetTargetTower(nullptr);
}

void AttackingAgent::SetTargetTower(Tower* tower) {
    // The old listener goes first, so setting the same tower twice still leaves one subscription.
    if (Tower* old = m_TargetTower.Get())
        old->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower.Reset(tower);
    if (tower)
        tower->removed.Subscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
}

void AttackingAgent::Remove() {
    Agent::Remove();
    SetTargetTower(nullptr);
    SetWeaponEnabled(false);
}

void AttackingAgent::OnDestroy() {
    Agent::OnDestroy();
    SetTargetTower(nullptr); // the tower may outlive this object
}

Targetter* AttackingAgent::WeaponTargetter() const {
    const AttackAffector* weapon = m_AttackAffector.Get();
    return weapon ? weapon->targetter() : nullptr;
}

void AttackingAgent::ReturnTargetter() {
    Targetter* sensor = WeaponTargetter();
    // A targetter on the agent's own object stays put, because moving it would move the agent
    // itself.
    if (sensor && m_TargetterPlaced && &sensor->sceneObject() != &sceneObject())
        sensor->transform().SetLocalPosition(m_TargetterLocalPosition);
}

void AttackingAgent::SetWeaponEnabled(bool enabled) {
    if (AttackAffector* weapon = m_AttackAffector.Get())
        weapon->SetEnabled(enabled);
}

} // namespace hf
