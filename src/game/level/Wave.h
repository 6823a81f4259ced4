#pragma once

#include "engine/core/Event.h"
#include "framework/TimedBehaviour.h"
#include "game/agents/AgentConfiguration.h"
#include "game/agents/Node.h"
#include "game/level/SpawnInstruction.h"

#include <memory>
#include <vector>

namespace hf {

// Spawns its agents one at a time, each after its delay. A plain wave is over when its
// last agent has spawned.
class Wave : public TimedBehaviour {
public:
    std::vector<SpawnInstruction> spawnInstructions;
    Event<> waveCompleted;
    Event<int> spawnEnemy;
    Ref<AgentConfiguration> defaultAgent;
    Ref<Node> defaultStartNode;
    float minSpawnTime = 0.0f;
    float maxSpawnTime = 5.0f;

    virtual float progress() const;
    // Starts (or starts again) from the first instruction.
    virtual void Init();
    int currentIndex() const { return m_CurrentIndex; }
    // True while instructions are still waiting for their spawn.
    bool hasSpawnsLeft() const { return m_SpawnTimer && IsRunning(*m_SpawnTimer); }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    virtual void SpawnCurrent();
    void Spawn();
    bool TrySetupNextSpawn();
    virtual void SpawnAgent(AgentConfiguration* agentConfig, Node* node);
    void SafelyBroadcastWaveCompletedEvent();

    int m_CurrentIndex = 0;
    std::unique_ptr<RepeatingTimer> m_SpawnTimer;

private:
    // The spawn timer's callback: the due instruction, then every zero-delay one after it.
    void SpawnDue();

    bool m_ChainedSpawn = false; // the next instruction is due at once
};

} // namespace hf
