#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hf {

// The storage of lists that grow and shrink over their lives: the subscribers of a crowd's
// events, the targets in a crowd of towers' ranges. Thousands of such lists come and go,
// and each one's peak size follows how the crowd spreads, but the sum of their storage
// barely moves. Blocks are carved from large slabs by halving (a buddy allocator), and two
// free halves of one block merge again, so what lists of one size give back serves lists
// of any other size. Only when the slabs are full does the arena allocate, several at once
// (see GrowthStep). Requests larger than a slab go to the heap. Not thread-safe: it serves
// the simulation's thread.
class ListArena {
public:
    static constexpr unsigned k_SmallestOrder = 5; // 32-byte blocks: a free block's links fit
    static constexpr unsigned k_SlabOrder = 20;    // 1 MiB slabs
    static constexpr std::size_t k_SlabBytes = std::size_t{1} << k_SlabOrder;

    // Never destroyed, so lists torn down at exit can still give their storage back.
    static ListArena& Shared();

    ListArena() = default;
    ~ListArena();
    ListArena(const ListArena&) = delete;
    ListArena& operator=(const ListArena&) = delete;

    // Storage for this many bytes, aligned for any type plain new serves.
    void* Allocate(std::size_t bytes);
    // Gives back a block from Allocate; bytes is the size it was asked for.
    void Free(void* block, std::size_t bytes) noexcept;

    std::size_t slabCount() const noexcept { return m_Slabs.size(); }

private:
    struct FreeBlock {
        FreeBlock* prev;
        FreeBlock* next;
    };
    static_assert(sizeof(FreeBlock) <= (std::size_t{1} << k_SmallestOrder), "a free block holds its links");
    struct Slab {
        std::byte* base = nullptr;
        // One bit per block of every order, a binary heap: block i of order k is bit
        // (1 << (k_SlabOrder - k)) + i. Set while the block is in its order's free list.
        std::vector<std::uint64_t> freeBits;
    };
    static constexpr unsigned k_Orders = k_SlabOrder + 1;

    static unsigned OrderOf(std::size_t bytes) noexcept;
    Slab& SlabOf(const std::byte* block) noexcept;
    static std::size_t BitOf(const Slab& slab, const std::byte* block, unsigned order) noexcept;
    static bool IsFree(const Slab& slab, std::size_t bit) noexcept;
    static void SetFree(Slab& slab, std::size_t bit, bool free) noexcept;

    void PushFree(Slab& slab, std::byte* block, unsigned order) noexcept;
    void Unlink(Slab& slab, std::byte* block, unsigned order) noexcept;
    void AddSlabs();

    std::vector<Slab> m_Slabs;
    FreeBlock* m_FreeLists[k_Orders] = {};
};

} // namespace hf
