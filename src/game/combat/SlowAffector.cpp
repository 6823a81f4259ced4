#include "game/combat/SlowAffector.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/agents/AgentSlower.h"

#include <algorithm>

namespace hf {

void SlowAffector::Reflect(FieldVisitor& v) {
    PassiveAffector::Reflect(v);
    v.Field("slowFactor", slowFactor, {0, 1});
    v.Field("slowFactorFormat", slowFactorFormat);
    v.Field("enterParticleSystem", enterParticleSystem);
    v.Field("slowFxPrefab", slowFxPrefab);
    v.Field("audioSource", audioSource);
}

void SlowAffector::Awake() {
    // Listening does not depend on the ability being on; slowing does.
    if (Targetter* sensor = towerTargetter.Get()) {
        sensor->targetEntersRange.Subscribe(this, &SlowAffector::OnTargetEntersRange);
        sensor->targetExitsRange.Subscribe(this, &SlowAffector::OnTargetExitsRange);
        m_ListenedTargetter.Reset(sensor);
    }
}

void SlowAffector::OnEnable() {
    // Agents already in range when the ability comes on are slowed as if they entered now.
    if (Targetter* sensor = towerTargetter.Get())
        for (const Ref<Targetable>& entry : sensor->GetAllTargets())
            if (auto* target = dynamic_cast<Agent*>(entry.Get()); target && target->IsAlive())
                AttachSlowComponent(*target);
}

void SlowAffector::OnDisable() {
    RemoveAllSlows();
}

void SlowAffector::OnDestroy() {
    // Destruction switches the ability off first, but only when it was on.
    RemoveAllSlows();
    if (Targetter* sensor = m_ListenedTargetter.Get()) {
        sensor->targetEntersRange.Unsubscribe(this, &SlowAffector::OnTargetEntersRange);
        sensor->targetExitsRange.Unsubscribe(this, &SlowAffector::OnTargetExitsRange);
    }
    m_ListenedTargetter.Reset();
}

void SlowAffector::OnTargetEntersRange(Targetable& target) {
    if (auto* agent = dynamic_cast<Agent*>(&target); agent && isActiveAndEnabled())
        AttachSlowComponent(*agent);
}

void SlowAffector::OnTargetExitsRange(Targetable& target) {
    if (auto* agent = dynamic_cast<Agent*>(&target))
        RemoveSlowComponent(*agent);
}

void SlowAffector::AttachSlowComponent(Agent& target) {
    PruneEnded();
    AgentSlower& slower = AgentSlower::For(target);
    slower.Initialize(slowFactor, slowFxPrefab.Get(), target.appliedEffectOffset, target.appliedEffectScale);
    m_Slowed.emplace_back(&slower);
    if (ParticleSystem* particles = enterParticleSystem.Get())
        particles->Play();
    if (AudioSource* sound = audioSource.Get())
        sound->Play();
}

void SlowAffector::RemoveSlowComponent(Agent& target) {
    PruneEnded();
    // Exits also arrive while an agent is being pooled, after its slows have ended: then
    // there is nothing of this ability's left on it.
    const auto held = std::find_if(m_Slowed.begin(), m_Slowed.end(), [&](const Ref<AgentSlower>& slower) {
        return &slower->sceneObject() == &target.sceneObject();
    });
    if (held == m_Slowed.end())
        return;
    AgentSlower& slower = **held;
    m_Slowed.erase(held);
    slower.RemoveSlow(slowFactor);
}

int SlowAffector::slowsHeld() {
    PruneEnded();
    return static_cast<int>(m_Slowed.size());
}

void SlowAffector::RemoveAllSlows() {
    PruneEnded();
    // Ending a slow never calls back into this ability, so the list stays as it is.
    for (const Ref<AgentSlower>& held : m_Slowed)
        if (AgentSlower* slower = held.Get())
            slower->RemoveSlow(slowFactor);
    m_Slowed.clear();
}

void SlowAffector::PruneEnded() {
    std::erase_if(m_Slowed, [](const Ref<AgentSlower>& slower) { return !slower || slower->hasEnded(); });
}

} // namespace hf
