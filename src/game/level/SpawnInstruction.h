#pragma once

#include "game/agents/AgentConfiguration.h"
#include "game/agents/Node.h"

namespace hf {

// One spawn of a wave: which agent, after how long, and where.
struct SpawnInstruction {
    Ref<AgentConfiguration> agentConfiguration;
    // Counted from the previous spawn, or from the wave's start for the first one.
    float delayToSpawn = 0.0f;
    Ref<Node> startingNode;

    void Reflect(FieldVisitor& v) {
        v.Field("agentConfiguration", agentConfiguration);
        v.Field("delayToSpawn", delayToSpawn, k_SecondsRange);
        v.Field("startingNode", startingNode);
    }
};

} // namespace hf
