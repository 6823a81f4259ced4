#pragma once

#include "game/agents/AgentEffect.h"

#include <vector>

namespace hf {

// Slows its agent while one or more slowing areas hold it. The strongest slow sets the
// speed when it arrives; the agent gets its full speed back only when the last slow
// ends or the agent leaves play. One visual shows on the agent while any slow holds.
//
// Once its last slow has ended the component has ended: it takes no further slows and
// goes at the end of the frame, so the next slow needs a fresh one (`For`).
class AgentSlower : public AgentEffect {
public:
    // The agent's slower that still takes slows, added when it has none.
    static AgentSlower& For(Agent& agent);

    // Applies one slow: the speed becomes the smallest factor held times the agent's
    // authored speed, and the first visual given is shown at `position`, scaled.
    void Initialize(float slowFactor, const SceneObject* slowfxPrefab, const Vector3& position, float scale);
    // Ends one slow of this factor. The speed stays until the last one ends.
    void RemoveSlow(float slowFactor);
    // Ends every slow: full speed, the visual back to its pool, the component gone.
    void ResetAgent();

    bool hasEnded() const { return m_Ended; }
    // The factors held, in order of arrival.
    const std::vector<float>& currentEffects() const { return m_CurrentEffects; }
    SceneObject* slowFx() const { return m_SlowFx.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnRemoved(DamageableBehaviour& targetable);
    void StopListening();

    Ref<SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    // Subscriptions to the agent's `removed`: one per slow held.
    int m_RemovedSubscriptions = 0;
    bool m_Ended = false;
};

} // namespace hf
