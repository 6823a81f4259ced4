/*
 * Hands the agent's name, description and prefab to a field visitor under fixed keys.
 */
#include "game/agents/AgentConfiguration.h"

#include "game/agents/Agent.h"

namespace hf {

void AgentConfiguration::Reflect(FieldVisitor& v) {
    v.Field("agentName", agentName);
    v.Field("agentDescription", agentDescription);
    v.Field("agentPrefab", agentPrefab);
}

} // namespace hf
