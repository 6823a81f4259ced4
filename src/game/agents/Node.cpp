#include "game/agents/Node.h"

#include "engine/scene/SceneObject.h"
#include "game/agents/Agent.h"
#include "game/agents/NodeSelector.h"

namespace hf {

Node* Node::GetNextNode() const {
    NodeSelector* selector = GetComponent<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

Vector3 Node::GetRandomPointInNodeArea() const {
    if (const AreaMeshCreator* area = areaMesh.Get())
        return area->GetRandomPointInside();
    return transform().position();
}

void Node::OnAgentEntered(Agent& agent) {
    agent.GetNextNode(*this);
}

} // namespace hf
