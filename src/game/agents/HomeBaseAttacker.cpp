/*
 * Delays an agent's hit on the home base by a charge time. Reaching the destination stores the
 * base's damageable part and restarts the timer, Update ticks it while the charging flag is set,
 * and its callback deals the damage and removes the agent. Death clears the flag, which cancels
 * the hit.
 */
#include "game/agents/HomeBaseAttacker.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/Damager.h"
#include "game/agents/Agent.h"

namespace hf {

void HomeBaseAttacker::Awake() {
    // Made once per copy, so a pooled agent reaching the base allocates nothing.
    m_HomeBaseAttackTimer = std::make_unique<Timer>(homeBaseAttackChargeTime, [this] { AttackHomeBase(); });
    agent.Reset(GetComponent<Agent>());
    if (Agent* a = agent.Get()) {
        // The timer has to exist before this, as OnDestinationReached uses it unchecked.
        a->destinationReached.Subscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Subscribe(this, &HomeBaseAttacker::OnDied);
    }
}

void HomeBaseAttacker::OnDestroy() {
    if (Agent* a = agent.Get()) {
        a->destinationReached.Unsubscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Unsubscribe(this, &HomeBaseAttacker::OnDied);
    }
}

void HomeBaseAttacker::Update() {
    // The timer belongs to no timed component: it only runs while charging.
    if (m_IsChargingHomeBaseAttack)
        m_HomeBaseAttackTimer->Tick(Time::Get().deltaTime);
}

void HomeBaseAttacker::OnDestinationReached(Node& homeBase) {
    m_FinalDestinationDamageableBehaviour.Reset(homeBase.GetComponent<DamageableBehaviour>());
    m_HomeBaseAttackTimer->Reset();
    m_IsChargingHomeBaseAttack = true;
}

void HomeBaseAttacker::OnDied(DamageableBehaviour&) {
    m_IsChargingHomeBaseAttack = false;
}

void HomeBaseAttacker::AttackHomeBase() {
    // Stops Update from ticking the timer further, so one arrival gives one hit.
    m_IsChargingHomeBaseAttack = false;
    Agent& attacker = *agent;
    Damager* damager = GetComponent<Damager>();
    if (DamageableBehaviour* base = m_FinalDestinationDamageableBehaviour.Get(); damager && base)
        base->TakeDamage(damager->damage, transform().position(), attacker.configuration.alignmentProvider());
    // The agent leaves play even when it has no Damager or the node has nothing to damage.
    attacker.Remove();
}

} // namespace hf
