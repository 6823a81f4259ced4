#pragma once

#include <cstdint>

namespace hf::bench {

// Routes Bullet's and Detour's allocators through counting functions. Call once, before
// the engine starts, so the counts cover the whole run.
void CountLibraryAllocations();

// Allocations made through the libraries' allocators since CountLibraryAllocations.
std::uint64_t LibraryAllocationCount();

} // namespace hf::bench
