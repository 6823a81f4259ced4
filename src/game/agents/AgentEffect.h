#pragma once

#include "engine/scene/Component.h"
#include "game/agents/Agent.h"

namespace hf {

// A lasting effect a tower puts on an agent: a component added to the agent's object
// while the effect holds.
class AgentEffect : public Component {
public:
    Agent* agent() const { return m_Agent.Get(); }

protected:
    AgentEffect() = default;

    void Awake() override { LazyLoad(); }
    virtual void LazyLoad() {
        if (!m_Agent)
            m_Agent.Reset(GetComponent<Agent>());
    }

    Ref<Agent> m_Agent;
};

} // namespace hf
