/*
 * Counts the heap requests of Bullet and Detour by installing malloc-based hooks in both
 * libraries. The hooks share one counter, separate from the operator new count, and also feed the
 * same call-stack trace.
 */
#include "LibraryAllocCounter.h"

#include "AllocCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdlib>

namespace hf::bench {
namespace {

std::atomic<std::uint64_t> s_LibraryAllocations{0};

// Bullet aligns on top of this itself; Detour's hint says nothing about the count.
void* CountingBulletAlloc(size_t size) {
    s_LibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    return std::malloc(size ? size : 1);
}
void* CountingDetourAlloc(size_t size, dtAllocHint) {
    s_LibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    return std::malloc(size ? size : 1);
}
void Free(void* p) {
    std::free(p);
}

} // namespace

void CountLibraryAllocations() {
    // The allocating and freeing functions are installed as a pair, because Free can only release
    // what malloc returned.
    btAlignedAllocSetCustom(CountingBulletAlloc, Free);
    dtAllocSetCustom(CountingDetourAlloc, Free);
}

std::uint64_t LibraryAllocationCount() {
    return s_LibraryAllocations.load(std::memory_order_relaxed);
}

} // namespace hf::bench
