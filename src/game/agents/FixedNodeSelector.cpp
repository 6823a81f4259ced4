/*
 * Steps a stored index through the linked nodes and returns the node there, or null when no step
 * is possible.
 */
#include "game/agents/FixedNodeSelector.h"

#include "framework/IListExtensions.h"
#include "game/agents/Node.h"

namespace hf {

Node* FixedNodeSelector::GetNextNode() {
    if (!IListExtensions::Next(linkedNodes, m_NodeIndex, true))
        return nullptr;
    return linkedNodes[static_cast<size_t>(m_NodeIndex)].Get();
}

} // namespace hf
