/*
 * Links agents to their route. An agent's body entering the trigger leads to OnAgentEntered, which
 * has the agent ask for its next node, and GetNextNode passes that question to the selector on the
 * same object.
 */
#include "game/agents/Node.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/Agent.h"
#include "game/agents/NodeSelector.h"

namespace hf {

Node* Node::GetNextNode() const {
    NodeSelector* selector = GetComponent<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

// Without an area, every caller gets the same point, the node's own position.
Vector3 Node::GetRandomPointInNodeArea() const {
    if (const AreaMeshCreator* area = areaMesh.Get())
        return area->GetRandomPointInside();
    return transform().position();
}

void Node::OnAgentEntered(Agent& agent) {
    agent.GetNextNode(*this);
}

void Node::OnTriggerEnter(Collider& other) {
    // Only the agent's own body: colliders on its child objects (a weapon's range sensor)
    // are not the agent arriving.
    if (Agent* agent = other.sceneObject().GetComponent<Agent>())
        OnAgentEntered(*agent);
}

std::string Node::ValidateLoaded() const {
    std::vector<Collider*> colliders;
    sceneObject().GetComponents(colliders);
    // One trigger among the colliders is enough; solid ones beside it do not matter.
    for (const Collider* collider : colliders)
        if (collider->isTrigger())
            return {};
    return "a node needs a trigger collider (its trigger volume) on its object";
}

} // namespace hf
