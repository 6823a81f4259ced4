#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/agents/Agent.h"

namespace hf {

// An agent that flies straight over a blocked road, off the navigation mesh, and lands
// where there is mesh straight beneath it again.
class FlyingAgent : public Agent {
public:
    Ref<AudioSource> flyingAgentSound;
    Ref<AudioClip> flyingAgentSoundClip;
    // Seconds between landing checks while flying.
    float m_WaitTime = 0.5f;

    void Reflect(FieldVisitor& v) override {
        Agent::Reflect(v);
        v.Field("flyingAgentSound", flyingAgentSound);
        v.Field("flyingAgentSoundClip", flyingAgentSoundClip);
        v.Field("m_WaitTime", m_WaitTime, k_SecondsRange);
    }

protected:
    // Plays the flying sound once each time the agent is enabled.
    void OnEnable() override;
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void PushingThrough();
    // Whether navigation mesh lies straight below the agent, where it can land.
    bool IsOverNavMesh() const;

    float m_CurrentWaitTime = 0.0f;
};

} // namespace hf
