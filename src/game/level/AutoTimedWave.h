#pragma once

#include "engine/core/Random.h"
#include "game/level/TimedWave.h"
#include "game/level/WaveDifficulty.h"

namespace hf {

// A timed wave that, when it starts, rewrites its instructions with agents, start nodes
// and delays drawn from per-difficulty pools, and derives its duration from the delays.
class AutoTimedWave : public TimedWave {
public:
    static constexpr float minEasyTime = 0.5f;
    static constexpr float maxEasyTime = 4.0f;
    static constexpr float minMeduimTime = 0.5f;
    static constexpr float maxMeduimTime = 3.5f;
    static constexpr float minDifficultTime = 0.7f;
    static constexpr float maxDifficultTime = 4.0f;

    std::vector<Ref<AgentConfiguration>> easyAgents;
    std::vector<Ref<AgentConfiguration>> meduimAgents;
    std::vector<Ref<AgentConfiguration>> difficultAgents;
    std::vector<Ref<AgentConfiguration>> superDifficultAgents;
    std::vector<Ref<Node>> defaultStartNodes;
    WaveDifficulty waveDifficulty = WaveDifficulty::Easy;

    void Init() override;
    void CreateAutoWave();

    void Reflect(FieldVisitor& v) override;

private:
    using AgentPool = std::vector<Ref<AgentConfiguration>>;

    float AddAgent(SpawnInstruction& item, RandomGenerator& random, bool randomNode, const AgentPool& agents,
                   WaveDifficulty difficulty);
    float AddAgents(RandomGenerator& random, bool randomNode, const AgentPool& agents,
                    WaveDifficulty difficulty);
};

} // namespace hf
