#pragma once

#include "engine/core/Reflection.h"
#include "framework/IListExtensions.h"

#include <cstdint>
#include <vector>

namespace hf {

// Designer choices with integer weights; the sum is computed on the first selection and
// kept (CalculateWeightSum refreshes it after changing weights).
template <class Item> class WeightedList {
public:
    std::vector<Item> weightedItems;

    int weightSum() {
        if (m_WeightSum < 0)
            CalculateWeightSum();
        return m_WeightSum;
    }
    void CalculateWeightSum() {
        m_WeightSum = 0;
        for (const Item& item : weightedItems)
            m_WeightSum += item.weight;
    }
    // None when there are no items.
    const Item* WeightedSelectionItem() {
        if (weightedItems.empty())
            return nullptr;
        return &IListExtensions::WeightedSelection(weightedItems, weightSum(),
                                                   [](const Item& item) { return item.weight; });
    }

    void Reflect(FieldVisitor& v) { v.Field("weightedItems", weightedItems); }

private:
    std::int32_t m_WeightSum = -1;
};

} // namespace hf
