#pragma once

#include "game/agents/Agent.h"

namespace hf {

// An agent that flies straight over a blocked road, off the navigation mesh, and lands
// where there is mesh beneath it again.
class FlyingAgent : public Agent {
public:
    // Seconds between landing checks while flying.
    float m_WaitTime = 0.5f;

    void Reflect(FieldVisitor& v) override {
        Agent::Reflect(v);
        v.Field("m_WaitTime", m_WaitTime);
    }

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void PushingThrough();

    float m_CurrentWaitTime = 0.0f;
};

} // namespace hf
