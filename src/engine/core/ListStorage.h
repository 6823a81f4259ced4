#pragma once

#include "engine/core/GrowthStep.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <limits>
#include <vector>

namespace hf {

// Storage for many lists of one element type that grow and shrink over their lives (the
// subscribers of a crowd's events, the targets in a crowd of towers' ranges): the
// storage a list outgrows or gives back serves the next list that needs that much,
// instead of being freed and allocated again. Pieces are sorted by size class, the bit
// width of their capacity. One storage per element type, on the simulation's thread.
template <class T> class ListStorage {
public:
    using List = std::vector<T>;

    // Never destroyed, so lists torn down at exit can still give their storage back.
    static ListStorage& Shared() {
        static ListStorage* const storage = new ListStorage;
        return *storage;
    }

    // Room for at least count entries in the list, which keeps its entries in order.
    void Fit(List& list, size_t count) {
        if (list.capacity() >= count)
            return;
        List larger = Take(std::max(count, 2 * list.capacity()));
        std::move(list.begin(), list.end(), std::back_inserter(larger));
        Give(list);
        list = std::move(larger);
    }

    // Empties the list and keeps its storage for another one.
    void Give(List& list) {
        if (list.capacity() == 0)
            return;
        list.clear();
        m_Free[static_cast<size_t>(std::bit_width(list.capacity()))].push_back(std::move(list));
        list = List();
    }

private:
    // A piece is made as large as its size class allows, so any list of the class fits it;
    // none being free, several are made at once (see GrowthStep). Lists that grow past
    // their peak together then allocate in a few steps, and the few lists of a large class
    // (a target watched by more towers than ever before) find a piece waiting.
    List Take(size_t count) {
        const auto fitting = static_cast<size_t>(std::bit_width(count));
        for (size_t size = fitting; size < m_Free.size(); ++size)
            if (std::vector<List>& free = m_Free[size]; !free.empty() && free.back().capacity() >= count) {
                List list = std::move(free.back());
                free.pop_back();
                return list;
            }
        const size_t capacity = (size_t{1} << fitting) - 1;
        size_t& made = m_Made[fitting];
        const size_t pieces = GrowthStep(made);
        made += pieces;
        std::vector<List>& free = m_Free[fitting];
        free.reserve(made);
        for (size_t i = 1; i < pieces; ++i)
            free.emplace_back().reserve(capacity);
        List list;
        list.reserve(capacity);
        return list;
    }

    static constexpr size_t k_Classes = std::numeric_limits<size_t>::digits;
    std::array<std::vector<List>, k_Classes + 1> m_Free;
    std::array<size_t, k_Classes + 1> m_Made{};
};

} // namespace hf
