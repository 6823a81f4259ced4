/*
 * Picks a linked node at random by weight, against the sum stored in m_WeightSum.
 */
#include "game/agents/RandomNodeSelector.h"

#include "framework/IListExtensions.h"
#include "game/agents/Node.h"

namespace hf {

namespace {
// An empty link weighs nothing, so it adds nothing to the sum.
int WeightOf(const Ref<Node>& node) {
    return node ? node->weight : 0;
}
} // namespace

int RandomNodeSelector::TotalLinkedNodeWeights() const {
    int sum = 0;
    for (const Ref<Node>& node : linkedNodes)
        sum += WeightOf(node);
    return sum;
}

Node* RandomNodeSelector::GetNextNode() {
    return IListExtensions::WeightedSelection(linkedNodes, m_WeightSum, WeightOf).Get();
}

} // namespace hf
