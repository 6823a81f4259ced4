#pragma once

#include "framework/DamageableBehaviour.h"
#include "framework/action/RandomAudioSource.h"

#include <vector>

namespace hf {

class Agent;
class ParticleSystem;

// What the player defends. It sits on the last node of a route; agents that reach it
// charge inside its trigger volume and then wear its health down. A charge effect plays
// while attackers are inside, an attack effect whenever it is damaged.
class PlayerHomeBase : public DamageableBehaviour {
public:
    Ref<ParticleSystem> chargePfx;
    Ref<RandomAudioSource> chargeSound;
    Ref<ParticleSystem> attackPfx;
    Ref<RandomAudioSource> attackSound;

    // Attacking agents inside the trigger volume, in order of entry.
    const std::vector<Ref<Agent>>& agentsInside() const { return m_CurrentAgentsInside; }

    void RemoveTarget(Agent* agent);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnDamaged(HealthChangeInfo info);
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnAgentRemoved(DamageableBehaviour& targetable);

    std::vector<Ref<Agent>> m_CurrentAgentsInside;

private:
    // Room made at the start for a rush this large at the gate.
    static constexpr size_t k_ExpectedAgentsInside = 256;
};

} // namespace hf
