/*
 * Tracks the attacking agents inside the base's trigger volume and plays the charge and attack
 * effects. A collider that enters is resolved to its agent, which is listed and subscribed to.
 * Leaving the volume and the agent's own removed event both lead to RemoveTarget, which drops the
 * entry together with its subscription. Damage takes a separate path, from the configuration's
 * damaged event to OnDamaged, and does not touch the list.
 */
#include "game/level/PlayerHomeBase.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/Agent.h"
#include "game/agents/HomeBaseAttacker.h"

#include <algorithm>

namespace hf {

namespace {

// The collider may sit on a child of the attacker, so the search goes up through the parents; null
// means something else touched the trigger.
HomeBaseAttacker* AttackerOf(Collider& other) {
    return other.sceneObject().GetComponentInParent<HomeBaseAttacker>();
}

} // namespace

void PlayerHomeBase::Reflect(FieldVisitor& v) {
    DamageableBehaviour::Reflect(v);
    v.Field("chargePfx", chargePfx);
    v.Field("chargeSound", chargeSound);
    v.Field("attackPfx", attackPfx);
    v.Field("attackSound", attackSound);
}

void PlayerHomeBase::Start() {
    m_CurrentAgentsInside.reserve(k_ExpectedAgentsInside);
    configuration.damaged.Subscribe(this, &PlayerHomeBase::OnDamaged);
}

void PlayerHomeBase::OnDamaged(HealthChangeInfo) {
    if (ParticleSystem* effect = attackPfx.Get())
        effect->Play();
    if (RandomAudioSource* sound = attackSound.Get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnDestroy() {
    configuration.damaged.Unsubscribe(this, &PlayerHomeBase::OnDamaged);
    // Agents still inside can outlive the base, and their removed event must not call into a
    // destroyed object.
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
    // An agent that dies or finishes its attack inside leaves the list through this; each
    // entry in the list holds one subscription, which ends with the entry.
    agent.removed.Subscribe(this, &PlayerHomeBase::OnAgentRemoved);
    if (ParticleSystem* effect = chargePfx.Get())
        effect->Play();
    if (RandomAudioSource* sound = chargeSound.Get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExit(Collider& other) {
    if (HomeBaseAttacker* attacker = AttackerOf(other))
        RemoveTarget(attacker->agent.Get());
}

// Drops the first entry for the agent and does nothing for null. An agent that is no longer listed
// is not unsubscribed again.
void PlayerHomeBase::RemoveTarget(Agent* agent) {
    if (!agent)
        return;
    const auto found = std::find(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), agent);
    if (found != m_CurrentAgentsInside.end()) {
        m_CurrentAgentsInside.erase(found);
        agent->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    }
    // The charge effect is shared by all attackers, so it stops only when the last one has gone.
    if (m_CurrentAgentsInside.empty())
        if (ParticleSystem* effect = chargePfx.Get())
            effect->Stop();
}

void PlayerHomeBase::OnAgentRemoved(DamageableBehaviour& targetable) {
    RemoveTarget(dynamic_cast<Agent*>(&targetable));
}

} // namespace hf
