#pragma once

#include "engine/assets/Asset.h"

#include <string>

namespace hf {

class Agent;

// Names one kind of enemy and points at the template the pools copy.
class AgentConfiguration : public Asset {
public:
    std::string agentName;
    std::string agentDescription;
    Ref<Agent> agentPrefab;

    void Reflect(FieldVisitor& v) override;
};

} // namespace hf
