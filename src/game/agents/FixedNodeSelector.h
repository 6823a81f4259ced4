#pragma once

#include "game/agents/NodeSelector.h"

namespace hf {

// Cycles through the successors; the index is shared by every agent that asks.
class FixedNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;

private:
    int m_NodeIndex = 0;
};

} // namespace hf
