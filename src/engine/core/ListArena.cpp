/*
 * Serves list storage from 1 MiB slabs by splitting and merging power-of-two blocks. Allocate
 * takes the smallest free block that fits and halves it down, while Free climbs back up, joining
 * buddies. The links of a free block lie inside the block itself, and a bit per block tells Free
 * whether a buddy can be merged, so PushFree and Unlink must keep list and bit in step. Callers
 * have to pass Free the size they asked for, as nothing in the block records it.
 */
#include "engine/core/ListArena.h"

#include "engine/core/GrowthStep.h"

#include <bit>
#include <exception>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace hf {

ListArena& ListArena::Shared() {
    static ListArena* const arena = new ListArena;
    return *arena;
}

ListArena::~ListArena() {
    for (Slab& slab : m_Slabs) {
        // Poison marks stay on the addresses until lifted, so they go before the heap gets the
        // slab back.
        ASAN_UNPOISON_MEMORY_REGION(slab.base, k_SlabBytes);
        delete[] slab.base;
    }
}

unsigned ListArena::OrderOf(std::size_t bytes) noexcept {
    // Rounds up to a power of two: 64 bytes give bit_width(63) = 6, and 65 give 7. Zero bytes
    // still get a smallest block.
    const auto order = static_cast<unsigned>(std::bit_width(bytes > 0 ? bytes - 1 : 0));
    return order < k_SmallestOrder ? k_SmallestOrder : order;
}

void* ListArena::Allocate(std::size_t bytes) {
    const unsigned order = OrderOf(bytes);
    if (order > k_SlabOrder)
        return ::operator new(bytes);
    unsigned from = order;
    while (from < k_Orders && !m_FreeLists[from])
        ++from;
    if (from == k_Orders) {
        AddSlabs();
        from = k_SlabOrder;
    }
    auto* block = reinterpret_cast<std::byte*>(m_FreeLists[from]);
    // Looked up only after AddSlabs, which can move the Slab records; the slabs' memory itself
    // stays put.
    Slab& slab = SlabOf(block);
    Unlink(slab, block, from);
    // Halve it down to the size asked for; each upper half waits in its order's list.
    while (from > order) {
        --from;
        PushFree(slab, block + (std::size_t{1} << from), from);
    }
    // Only the bytes asked for are opened, so a sanitizer build catches writes into the rounded-up
    // tail.
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

void ListArena::Free(void* pointer, std::size_t bytes) noexcept {
    if (!pointer)
        return;
    // Must come out as it did in Allocate, since it decides between heap and slab and sets the
    // block's extent.
    unsigned order = OrderOf(bytes);
    if (order > k_SlabOrder) {
        ::operator delete(pointer);
        return;
    }
    auto* block = static_cast<std::byte*>(pointer);
    Slab& slab = SlabOf(block);
    ASAN_POISON_MEMORY_REGION(block, std::size_t{1} << order);
    // Merge with the block's buddy, the other half of the block above, while it is free.
    while (order < k_SlabOrder) {
        const std::size_t offset = static_cast<std::size_t>(block - slab.base);
        // Flipping the size bit finds the other half: at order 5, offset 96 pairs with 64. The
        // merged block starts at 64 and next pairs, at order 6, with offset 0.
        std::byte* buddy = slab.base + (offset ^ (std::size_t{1} << order));
        if (!IsFree(slab, BitOf(slab, buddy, order)))
            break;
        Unlink(slab, buddy, order);
        if (buddy < block)
            block = buddy;
        ++order;
    }
    PushFree(slab, block, order);
}

ListArena::Slab& ListArena::SlabOf(const std::byte* block) noexcept {
    for (Slab& slab : m_Slabs)
        if (block >= slab.base && block < slab.base + k_SlabBytes)
            return slab;
    std::terminate(); // not from this arena
}

std::size_t ListArena::BitOf(const Slab& slab, const std::byte* block, unsigned order) noexcept {
    const auto offset = static_cast<std::size_t>(block - slab.base);
    // The whole slab is bit 1 and its halves are bits 2 and 3; the order 5 block at offset 96 is
    // bit 32768 + 3.
    return (std::size_t{1} << (k_SlabOrder - order)) + (offset >> order);
}

bool ListArena::IsFree(const Slab& slab, std::size_t bit) noexcept {
    return (slab.freeBits[bit / 64] >> (bit % 64)) & 1u;
}

void ListArena::SetFree(Slab& slab, std::size_t bit, bool free) noexcept {
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (free)
        slab.freeBits[bit / 64] |= mask;
    else
        slab.freeBits[bit / 64] &= ~mask;
}

void ListArena::PushFree(Slab& slab, std::byte* block, unsigned order) noexcept {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    auto* node = reinterpret_cast<FreeBlock*>(block);
    node->prev = nullptr;
    node->next = m_FreeLists[order];
    if (node->next)
        node->next->prev = node;
    m_FreeLists[order] = node;
    SetFree(slab, BitOf(slab, block, order), true);
}

void ListArena::Unlink(Slab& slab, std::byte* block, unsigned order) noexcept {
    auto* node = reinterpret_cast<FreeBlock*>(block);
    if (node->prev)
        node->prev->next = node->next;
    else
        m_FreeLists[order] = node->next;
    if (node->next)
        node->next->prev = node->prev;
    SetFree(slab, BitOf(slab, block, order), false);
    ASAN_POISON_MEMORY_REGION(block, sizeof(FreeBlock));
}

void ListArena::AddSlabs() {
    // One slab at a time up to seven, then a quarter of the count: 8 slabs add 2.
    const std::size_t count = GrowthStep(m_Slabs.size(), 1);
    m_Slabs.reserve(m_Slabs.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        Slab& slab = m_Slabs.emplace_back();
        slab.base = new std::byte[k_SlabBytes];
        // Orders 5 to 20 need 65536 bits, which is 1024 words.
        slab.freeBits.assign((std::size_t{2} << (k_SlabOrder - k_SmallestOrder)) / 64, 0);
        ASAN_POISON_MEMORY_REGION(slab.base, k_SlabBytes);
        PushFree(slab, slab.base, k_SlabOrder);
    }
}

} // namespace hf
