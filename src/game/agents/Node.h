#pragma once

#include "engine/scene/Component.h"
#include "framework/IListExtensions.h"
#include "game/agents/AreaMeshCreator.h"

namespace hf {

class Agent;

// A point of an enemy route. Agents head for a random point of its area and, on
// arrival, ask its selector for the next node; a node without selector ends the route.
class Node : public Component {
public:
    Ref<AreaMeshCreator> areaMesh;
    std::int32_t weight = 1;

    // Asks the selector afresh on every call; none at the end of a route.
    Node* GetNextNode() const;
    Vector3 GetRandomPointInNodeArea() const;

    // Called for each agent whose body enters the node's trigger volume.
    virtual void OnAgentEntered(Agent& agent);

    // Agents notice a node only through its trigger volume.
    std::string ValidateLoaded() const override;

    void Reflect(FieldVisitor& v) override {
        v.Field("areaMesh", areaMesh);
        v.Field("weight", weight, k_WeightRange);
    }

protected:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace hf
