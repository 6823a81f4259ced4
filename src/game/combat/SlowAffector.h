#pragma once

#include "game/combat/PassiveAffector.h"

#include <string>
#include <vector>

namespace hf {

class Agent;
class AgentSlower;
class AudioSource;
class ParticleSystem;

// Slows every agent in its targetter's range while it is switched on. The slows it put
// on end when an agent leaves the range, and all at once when the ability is switched
// off or goes with its tower (sold, upgraded or removed).
class SlowAffector : public PassiveAffector {
public:
    // The speed multiplier put on agents; also what the agents' slowers remember it by.
    float slowFactor = 0.0f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    // Played each time an agent starts being slowed.
    Ref<ParticleSystem> enterParticleSystem;
    // Shown on each slowed agent.
    Ref<SceneObject> slowFxPrefab;
    Ref<AudioSource> audioSource;

    void AttachSlowComponent(Agent& target);
    // Ends the slow this ability put on `target`, if it put one on.
    void RemoveSlowComponent(Agent& target);
    // Slows this ability has put on and not yet ended.
    int slowsHeld();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTargetEntersRange(Targetable& target);
    void OnTargetExitsRange(Targetable& target);
    void RemoveAllSlows();
    // Forgets the slowers that have ended since (their agents left play).
    void PruneEnded();

    Ref<Targetter> m_ListenedTargetter;
    // One entry per slow put on, by the slower that holds it.
    std::vector<Ref<AgentSlower>> m_Slowed;
};

} // namespace hf
