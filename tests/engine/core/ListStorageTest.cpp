#include "engine/core/ListStorage.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

// Each test uses an element type of its own, so it starts from an empty storage.
template <int Tag> struct Item {
    int value = 0;
};

TEST(ListStorageTest, AGrowingListKeepsItsEntriesAndWhatItOutgrewServesTheNextList) {
    using Storage = ListStorage<Item<1>>;
    Storage& storage = Storage::Shared();
    Storage::List list;
    for (int i = 0; i < 100; ++i) {
        storage.Fit(list, list.size() + 1);
        list.push_back({i});
    }
    ASSERT_EQ(list.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(list[static_cast<size_t>(i)].value, i);
    EXPECT_EQ(list.capacity(), 127u) << "a piece fills its size class";

    // The storage of a list given back goes to the next list of that size, entries gone.
    const Item<1>* given = list.data();
    storage.Give(list);
    EXPECT_EQ(list.capacity(), 0u);
    Storage::List next;
    storage.Fit(next, 70);
    EXPECT_EQ(next.data(), given);
    EXPECT_TRUE(next.empty());
}

TEST(ListStorageTest, ANeedWithNothingFreeOfItsSizeTakesALargerPieceBeforeMakingOne) {
    using Storage = ListStorage<Item<2>>;
    Storage& storage = Storage::Shared();
    Storage::List large;
    storage.Fit(large, 500);
    const Item<2>* given = large.data();
    storage.Give(large);
    Storage::List small;
    storage.Fit(small, 10);
    EXPECT_EQ(small.data(), given);
    EXPECT_EQ(small.capacity(), 511u);
}

} // namespace
} // namespace hf
