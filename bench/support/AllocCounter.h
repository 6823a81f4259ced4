#pragma once

#include <cstdint>

namespace hf::bench {

// Heap allocations made by this process so far (a replaced global operator new counts them).
std::uint64_t AllocationCount();

} // namespace hf::bench
