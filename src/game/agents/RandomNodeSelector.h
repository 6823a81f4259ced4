#pragma once

#include "game/agents/NodeSelector.h"

namespace hf {

// Weighted random choice by each successor's `weight`. The sum is taken once, when
// the component is created.
class RandomNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;
    int TotalLinkedNodeWeights() const;
    int weightSum() const { return m_WeightSum; }

protected:
    void Awake() override { m_WeightSum = TotalLinkedNodeWeights(); }

private:
    int m_WeightSum = 0;
};

} // namespace hf
