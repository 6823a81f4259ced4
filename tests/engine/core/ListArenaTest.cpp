/*
 * Allocates, frees and allocates again, reading the slab count to tell whether returned memory was
 * reused. The first three tests own their arena and can expect exact counts; the last goes through
 * SharedList and the shared arena, so it compares against a count taken earlier.
 */
#include "engine/core/ListArena.h"
#include "engine/core/SharedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace hf {
namespace {

// Free takes the requested size along with the pointer, so both are kept together.
struct Block {
    std::byte* data;
    size_t bytes;
};

TEST(ListArenaTest, FreedHalvesMergeSoWhatBlocksOfOneSizeGaveBackServesAnySize) {
    ListArena arena;
    std::vector<Block> small;
    // Each request for 4000 bytes is counted as taking up 4096, so the loop fills exactly one
    // slab.
    for (size_t used = 0; used < ListArena::k_SlabBytes; used += 4096)
        small.push_back({static_cast<std::byte*>(arena.Allocate(4000)), 4000});
    ASSERT_EQ(arena.slabCount(), 1u);

    // Merging must not depend on neighbours coming back in order; the fixed seed keeps runs
    // repeatable.
    std::shuffle(small.begin(), small.end(), std::mt19937(3));
    for (const Block& block : small)
        arena.Free(block.data, block.bytes);
    // Pieces of 4096 bytes left unmerged could not hold half a slab, and a second slab would
    // appear.
    void* half = arena.Allocate(ListArena::k_SlabBytes / 2);
    void* otherHalf = arena.Allocate(ListArena::k_SlabBytes / 2 - 10);
    EXPECT_EQ(arena.slabCount(), 1u);
    arena.Free(half, ListArena::k_SlabBytes / 2);
    arena.Free(otherHalf, ListArena::k_SlabBytes / 2 - 10);
    arena.Free(arena.Allocate(ListArena::k_SlabBytes), ListArena::k_SlabBytes);
    EXPECT_EQ(arena.slabCount(), 1u);
}

TEST(ListArenaTest, BlocksKeepTheirContentsAndFullSlabsMakeRoomForMore) {
    ListArena arena;
    const size_t sizes[] = {1, 32, 33, 100, 3000, 70000, 600000, 17, 500000, 4096};
    std::vector<Block> blocks;
    for (int round = 0; round < 2; ++round) {
        for (size_t bytes : sizes) {
            auto* data = static_cast<std::byte*>(arena.Allocate(bytes));
            // The fill value is the index the block is about to get, so an overlap with another
            // block shows as a foreign number.
            std::memset(data, static_cast<int>(blocks.size()), bytes);
            blocks.push_back({data, bytes});
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t at : {size_t{0}, blocks[i].bytes - 1})
                ASSERT_EQ(blocks[i].data[at], static_cast<std::byte>(i)) << "block " << i << " overwritten";
        if (round == 0) {
            // More than a slab holds: a second one was made. Given back, the room serves
            // the same blocks again.
            EXPECT_EQ(arena.slabCount(), 2u);
            for (const Block& block : blocks)
                arena.Free(block.data, block.bytes);
            blocks.clear();
        }
    }
    EXPECT_EQ(arena.slabCount(), 2u);
    for (const Block& block : blocks)
        arena.Free(block.data, block.bytes);
}

TEST(ListArenaTest, RequestsLargerThanASlabGoToTheHeap) {
    ListArena arena;
    const size_t bytes = 2 * ListArena::k_SlabBytes + 1;
    auto* data = static_cast<std::byte*>(arena.Allocate(bytes));
    std::memset(data, 7, bytes);
    EXPECT_EQ(arena.slabCount(), 0u);
    arena.Free(data, bytes);
}

TEST(SharedListTest, AGrowingListKeepsItsEntriesAndReleasedStorageServesListsOfOtherTypes) {
    SharedList<int> counts;
    for (int i = 0; i < 5000; ++i)
        counts.push_back(i);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(counts[static_cast<size_t>(i)], i);
    // Read while counts still holds its storage; 2500 doubles need no more bytes than 5000
    // four-byte ints.
    const size_t slabs = ListArena::Shared().slabCount();

    ReleaseStorage(counts);
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(counts.capacity(), 0u);
    SharedList<double> values;
    values.reserve(2500);
    values.assign(2500, 0.5);
    EXPECT_EQ(ListArena::Shared().slabCount(), slabs);
}

} // namespace
} // namespace hf
