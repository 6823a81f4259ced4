/*
 * Fills a wave's existing spawn instructions with random agents, start nodes and delays, and sets
 * the wave's length from the delays drawn. Init runs the base setup, then CreateAutoWave, then the
 * timer. CreateAutoWave picks the pool by waveDifficulty and has AddAgent rewrite each
 * instruction; the delays it returns add up to the sum behind the length. Instructions are neither
 * added nor removed here.
 */
#include "game/level/AutoTimedWave.h"

#include <algorithm>

namespace hf {

void AutoTimedWave::Reflect(FieldVisitor& v) {
    TimedWave::Reflect(v);
    v.Field("easyAgents", easyAgents);
    v.Field("meduimAgents", meduimAgents);
    v.Field("difficultAgents", difficultAgents);
    v.Field("superDifficultAgents", superDifficultAgents);
    v.Field("defaultStartNodes", defaultStartNodes);
    v.Field("waveDifficulty", waveDifficulty);
}

void AutoTimedWave::Init() {
    // Wave::Init is called directly, past TimedWave, and the timer starts only once CreateAutoWave
    // has settled timeToNextWave.
    Wave::Init();
    CreateAutoWave();
    StartWaveTimer();
}

void AutoTimedWave::CreateAutoWave() {
    // With no instructions timeToNextWave keeps the value it had.
    if (spawnInstructions.empty())
        return;
    RandomGenerator random(Random::ClockSeed());
    const bool randomNode = !defaultStartNodes.empty();

    float sum = 0.0f;
    switch (waveDifficulty) {
    case WaveDifficulty::Meduim:
        if (meduimAgents.empty())
            break;
        sum = AddAgents(random, randomNode, meduimAgents, WaveDifficulty::Meduim);
        // Past 10 seconds of delays the wave ends 10 seconds before their sum: 24 gives 14, while
        // 8 stays 8.
        timeToNextWave = sum > 10.0f ? sum - 10.0f : sum;
        return;
    case WaveDifficulty::Difficult:
        if (difficultAgents.empty())
            break;
        // Here the sum is capped instead: 24 gives 10, and 7 stays 7.
        timeToNextWave =
            std::min(AddAgents(random, randomNode, difficultAgents, WaveDifficulty::Difficult), 10.0f);
        return;
    case WaveDifficulty::SuperDifficult:
        if (superDifficultAgents.empty())
            break;
        timeToNextWave = std::min(
            AddAgents(random, randomNode, superDifficultAgents, WaveDifficulty::SuperDifficult), 15.0f);
        return;
    case WaveDifficulty::Random:
        for (SpawnInstruction& item : spawnInstructions) {
            // Each instruction draws its own difficulty, so one wave can mix pools and delay
            // ranges; an empty pool still gives a delay and does not end the wave.
            const auto difficulty = static_cast<WaveDifficulty>(random.Next(0, 4));
            const AgentPool& pool = difficulty == WaveDifficulty::Easy        ? easyAgents
                                    : difficulty == WaveDifficulty::Meduim    ? meduimAgents
                                    : difficulty == WaveDifficulty::Difficult ? difficultAgents
                                                                              : superDifficultAgents;
            sum += AddAgent(item, random, randomNode, pool, difficulty);
        }
        timeToNextWave = sum > 10.0f ? sum - 10.0f : sum;
        return;
    case WaveDifficulty::Easy:
    // A value with no case of its own is treated as Easy.
    default:
        if (easyAgents.empty())
            break;
        sum = AddAgents(random, randomNode, easyAgents, WaveDifficulty::Easy);
        timeToNextWave = sum > 5.0f ? sum - 5.0f : sum;
        return;
    }
    // No pool for this difficulty: nothing rewritten, and the wave ends on its first tick.
    timeToNextWave = 0.0f;
}

float AutoTimedWave::AddAgents(RandomGenerator& random, bool randomNode, const AgentPool& agents,
                               WaveDifficulty difficulty) {
    float sum = 0.0f;
    for (SpawnInstruction& item : spawnInstructions)
        sum += AddAgent(item, random, randomNode, agents, difficulty);
    return sum;
}

float AutoTimedWave::AddAgent(SpawnInstruction& item, RandomGenerator& random, bool randomNode,
                              const AgentPool& agents, WaveDifficulty difficulty) {
    const int agentIndex = random.Next(0, static_cast<int>(agents.size()));
    const int nodeIndex = randomNode ? random.Next(0, static_cast<int>(defaultStartNodes.size())) : 0;

    float delay = 0.0f;
    switch (difficulty) {
    case WaveDifficulty::Easy:
        delay = Random::Range(minEasyTime, maxEasyTime);
        break;
    case WaveDifficulty::Meduim:
        delay = Random::Range(minMeduimTime, maxMeduimTime);
        break;
    // Both share one delay range; waves of the two differ in their pool and in the cap on their
    // length, 10 against 15 seconds.
    case WaveDifficulty::Difficult:
    case WaveDifficulty::SuperDifficult:
        delay = Random::Range(minDifficultTime, maxDifficultTime);
        break;
    default:
        delay = Random::Range(minSpawnTime, maxSpawnTime);
        break;
    }

    item.delayToSpawn = delay;
    // An empty pool or node list leaves the instruction's own (or the wave's default) in place.
    if (!defaultStartNodes.empty())
        item.startingNode = defaultStartNodes[static_cast<size_t>(nodeIndex)];
    if (!agents.empty())
        item.agentConfiguration = agents[static_cast<size_t>(agentIndex)];
    return delay;
}

} // namespace hf
