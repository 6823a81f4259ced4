#pragma once

#include <cstdint>

namespace hf::bench {

// Heap allocations made by this process so far (a replaced global operator new counts them).
std::uint64_t AllocationCount();

// With HOLDFAST_BENCH_ALLOC_TRACE set, the counted allocations between these two calls are
// grouped by call stack, and StopAllocationTrace prints each stack with its count to stderr
// as module+offset lines that `addr2line -C -f -i -e MODULE OFFSET` resolves. Without the
// variable both do nothing.
void StartAllocationTrace();
void StopAllocationTrace();

// Adds the calling stack to the trace while one runs; the counting allocators call it.
void TraceAllocation();

} // namespace hf::bench
