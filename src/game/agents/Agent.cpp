#include "game/agents/Agent.h"

#include "engine/core/RunRecorder.h"
#include "framework/Poolable.h"
#include "game/level/LevelManager.h"

namespace hf {

void Agent::Reflect(FieldVisitor& v) {
    Targetable::Reflect(v);
    v.Field("appliedEffectOffset", appliedEffectOffset);
    v.Field("appliedEffectScale", appliedEffectScale);
}

void Agent::Awake() {
    Targetable::Awake();
    LazyLoad();
}

void Agent::LazyLoad() {
    if (!m_LevelManager && LevelManager::instanceExists())
        m_LevelManager = LevelManager::instance();
}

void Agent::Initialize() {
    ResetPositionData();
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    m_Removed = false;
    if (LevelManager* level = m_LevelManager.Get())
        level->IncrementNumberOfEnemies();
}

void Agent::GetNextNode(Node& currentlyEnteredNode) {
    if (m_CurrentNode.Raw() != &currentlyEnteredNode)
        return;
    Node* current = m_CurrentNode.Get();
    if (!current) {
        Log::Error("Cannot find current node");
        return;
    }
    if (Node* next = current->GetNextNode()) {
        SetNode(*next);
        MoveToNode();
        return;
    }
    HandleDestinationReached();
}

void Agent::MoveToNode() {
    const Node& node = *m_CurrentNode;
    const Vector3 point = node.GetRandomPointInNodeArea();
    // The node's own height: area points may lie off the walkable surface.
    m_Destination = Vector3(point.x, node.transform().position().y, point.z);
}

void Agent::HandleDestinationReached() {
    state = State::PathComplete;
    if (Node* node = m_CurrentNode.Get())
        destinationReached.Raise(*node);
}

void Agent::Remove() {
    // A second removal of the same life would uncount the agent twice and return it to
    // its pool twice.
    if (m_Removed)
        return;
    m_Removed = true;
    const bool died = configuration.isDead();
    Targetable::Remove();
    if (RunRecorder::isRecording())
        RunRecorder::Record("agentRemoved",
                            {{"agent", sceneObject().name()}, {"cause", died ? "died" : "reachedBase"}});
    if (LevelManager* level = m_LevelManager.Get())
        level->DecrementNumberOfEnemies();
    Poolable::TryPool(sceneObject());
}

} // namespace hf
