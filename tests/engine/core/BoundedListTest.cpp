/*
 * Fills a list that keeps its first two and latest three items, and compares what a walk from
 * various starting numbers yields.
 */
#include "engine/core/BoundedList.h"

#include <gtest/gtest.h>
#include <vector>

namespace hf {
namespace {

std::vector<int> Kept(const BoundedList<int>& list, size_t from = 0) {
    std::vector<int> out;
    list.ForEach([&](int item) { out.push_back(item); }, from);
    return out;
}

TEST(BoundedListTest, KeepsTheFirstAndTheLatestItemsInOrder) {
    BoundedList<int> list(2, 3);
    for (int i = 0; i < 4; ++i)
        list.Add(i);
    EXPECT_EQ(Kept(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.dropped(), 0u);

    // Items 2 to 6 fall out. A walk from 4 starts inside that gap and continues at 7.
    for (int i = 4; i < 10; ++i)
        list.Add(i);
    EXPECT_EQ(list.added(), 10u);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.dropped(), 5u);
    // Items are numbered in the order they were added, dropped ones included.
    const std::pair<size_t, std::vector<int>> from[] = {
        {0, {0, 1, 7, 8, 9}}, {1, {1, 7, 8, 9}}, {4, {7, 8, 9}}, {8, {8, 9}}, {10, {}}};
    for (const auto& [first, kept] : from)
        EXPECT_EQ(Kept(list, first), kept) << first;

    // Clearing also resets the count of dropped items and frees the places for first items.
    list.Clear();
    list.Add(42);
    EXPECT_EQ(Kept(list), (std::vector<int>{42}));
    EXPECT_EQ(list.dropped(), 0u);
}

} // namespace
} // namespace hf
