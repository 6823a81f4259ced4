#pragma once

#include "game/agents/Node.h"

#include <vector>

namespace hf {

// Chooses which of a node's successors an agent heads for next.
class NodeSelector : public Component {
public:
    std::vector<Ref<Node>> linkedNodes;

    // None when there is nothing to choose from.
    virtual Node* GetNextNode() = 0;

    void Reflect(FieldVisitor& v) override { v.Field("linkedNodes", linkedNodes); }
};

} // namespace hf
