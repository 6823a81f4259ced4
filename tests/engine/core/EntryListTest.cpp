#include "engine/core/EntryList.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace hf {
namespace {

std::vector<int> Values(const EntryList<std::shared_ptr<int>>& list) {
    std::vector<int> out;
    for (const std::shared_ptr<int>& item : list)
        out.push_back(*item);
    return out;
}

// Random adds and removals anywhere must leave the same items, in the same order, as a
// vector; an item removed is released at once.
TEST(EntryListTest, KeepsTheOrderOfAVectorThroughRemovalsAnywhere) {
    std::mt19937 random(5);
    EntryList<std::shared_ptr<int>> list;
    std::vector<int> model;
    std::weak_ptr<int> lastRemoved;
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
        const bool add = model.empty() || random() % 100 < 52;
        if (add) {
            list.emplace_back(std::make_shared<int>(next));
            model.push_back(next++);
        } else {
            const size_t at = random() % model.size();
            lastRemoved = list[at];
            list.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            ASSERT_TRUE(lastRemoved.expired()) << "step " << step;
        }
        ASSERT_EQ(list.size(), model.size());
        ASSERT_EQ(list.empty(), model.empty());
        if (step % 50 == 0) {
            ASSERT_EQ(Values(list), model) << "step " << step;
        }
    }
    EXPECT_EQ(Values(list), model);
    EXPECT_EQ(list.items().size(), model.size());
}

// A list whose items leave in the order they came reuses its storage: the data stays where
// it is while the list never holds more than it did.
TEST(EntryListTest, ItemsLeavingInOrderOfEntryReuseTheStorage) {
    EntryList<std::shared_ptr<int>> list;
    list.reserve(64);
    for (int i = 0; i < 40; ++i)
        list.emplace_back(std::make_shared<int>(i));
    const std::shared_ptr<int>* storage = list.begin();
    for (int i = 40; i < 4000; ++i) {
        list.erase(0);
        list.emplace_back(std::make_shared<int>(i));
        ASSERT_EQ(*list[0], i - 39);
        ASSERT_EQ(*list[39], i);
    }
    EXPECT_GE(list.begin(), storage);
    EXPECT_LT(list.end(), storage + 65);

    for (size_t left = list.size(); left > 0; --left)
        list.erase(left - 1);
    EXPECT_TRUE(list.empty());
    list.emplace_back(std::make_shared<int>(7));
    EXPECT_EQ(list.begin(), storage) << "an emptied list starts again at the front";
}

} // namespace
} // namespace hf
