/*
 * Works through the spawn instructions with one repeating timer whose period is reset to the delay
 * of the next instruction. Init fills in defaults and starts the timer; each tick runs SpawnDue,
 * which spawns the current instruction through SpawnCurrent and lets TrySetupNextSpawn move the
 * index on. The index and the chained flag are the state these steps share. When no instruction
 * follows, the timer stops and waveCompleted is raised.
 */
#include "game/level/Wave.h"

#include "engine/core/Random.h"
#include "engine/core/RunRecorder.h"
#include "framework/IListExtensions.h"
#include "framework/Poolable.h"
#include "game/agents/Agent.h"

namespace hf {

void Wave::Reflect(FieldVisitor& v) {
    v.Field("spawnInstructions", spawnInstructions);
    v.Field("defaultAgent", defaultAgent);
    v.Field("defaultStartNode", defaultStartNode);
    v.Field("minSpawnTime", minSpawnTime, k_SecondsRange);
    v.Field("maxSpawnTime", maxSpawnTime, k_SecondsRange);
}

float Wave::progress() const {
    // Counts the instructions already passed: with 4 of them and index 2 this is 0.5, and the
    // index set past the end by SpawnCurrent gives 4 / 4 = 1.
    return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::Init() {
    m_CurrentIndex = 0;
    m_ChainedSpawn = false;
    if (spawnInstructions.empty()) {
        Log::Warning("[LEVEL] Empty Wave");
        // Raised from inside Init, so a listener has to be subscribed before Init is called.
        waveCompleted.Raise();
        return;
    }
    if (defaultStartNode && defaultAgent) {
        for (SpawnInstruction& instruction : spawnInstructions) {
            // Only a wholly blank instruction gets a random delay. The test must come before the
            // defaults are filled in, which would make it fail. The values are written into the
            // list itself, so a restarted wave keeps the delays drawn the first time.
            if (!instruction.startingNode && !instruction.agentConfiguration &&
                instruction.delayToSpawn == 0.0f)
                instruction.delayToSpawn = Random::Range(minSpawnTime, maxSpawnTime);
            if (!instruction.startingNode)
                instruction.startingNode = defaultStartNode;
            if (!instruction.agentConfiguration)
                instruction.agentConfiguration = defaultAgent;
        }
    }
    StartTimer(
        ReplaceTimer(m_SpawnTimer, std::make_unique<RepeatingTimer>(spawnInstructions.front().delayToSpawn,
                                                                    [this] { SpawnDue(); })));
}

void Wave::OnDestroy() {
    if (m_SpawnTimer)
        StopTimer(*m_SpawnTimer);
}

void Wave::SpawnDue() {
    // A loop rather than recursion, so a long run of zero delays is as sound as a short one.
    do {
        // Cleared before the spawn because TrySetupNextSpawn sets it again. With delays 2, 0, 0, 3
        // the tick at 2 seconds spawns the first three agents in one go, then the period becomes 3
        // and the loop ends.
        m_ChainedSpawn = false;
        SpawnCurrent();
    } while (m_ChainedSpawn);
}

void Wave::SpawnCurrent() {
    Spawn();
    if (!TrySetupNextSpawn()) {
        // Settled before the announcement: a listener may start this very wave again.
        m_CurrentIndex = static_cast<int>(spawnInstructions.size());
        StopTimer(*m_SpawnTimer);
        waveCompleted.Raise();
    }
}

void Wave::Spawn() {
    const SpawnInstruction& instruction = spawnInstructions[static_cast<size_t>(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration.Get(), instruction.startingNode.Get());
}

// Moves the index to the next instruction and arranges its spawn, either through the chained flag
// or through the timer. Returns false when the instruction just spawned was the last.
bool Wave::TrySetupNextSpawn() {
    if (!IListExtensions::Next(spawnInstructions, m_CurrentIndex))
        return false;
    const float delay = spawnInstructions[static_cast<size_t>(m_CurrentIndex)].delayToSpawn;
    if (delay <= 0.0f)
        m_ChainedSpawn = true; // zero delays spawn in the same frame, chained
    else
        m_SpawnTimer->SetTime(delay);
    return true;
}

void Wave::SpawnAgent(AgentConfiguration* agentConfig, Node* node) {
    if (!agentConfig)
        agentConfig = defaultAgent.Get();
    if (!node)
        node = defaultStartNode.Get();
    // Nothing to spawn or nowhere to put it: the instruction still counts as spawned.
    if (!agentConfig || !agentConfig->agentPrefab || !node)
        return;

    const Vector3 spawnPoint = node->GetRandomPointInNodeArea();
    Agent* agent = Poolable::TryGetPoolable<Agent>(agentConfig->agentPrefab->sceneObject());
    // Without an agent nothing is recorded and spawnEnemy is not raised, so listeners hear only of
    // agents that really appeared.
    if (!agent)
        return;
    agent->transform().SetPosition(spawnPoint);
    agent->Initialize();
    agent->SetNode(*node);
    agent->transform().SetRotation(node->transform().rotation());

    if (RunRecorder::isRecording())
        RunRecorder::Record(
            "spawn",
            {{"wave", sceneObject().name()}, {"index", m_CurrentIndex}, {"agent", agentConfig->agentName}});
    spawnEnemy.Raise(m_CurrentIndex);
}

void Wave::SafelyBroadcastWaveCompletedEvent() {
    if (waveCompleted.HasSubscribers())
        waveCompleted.Raise();
}

} // namespace hf
