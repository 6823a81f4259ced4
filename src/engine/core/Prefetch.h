#pragma once

#include <cstddef>

namespace hf {

// Loops that visit objects scattered in memory wait on each one's loads in turn. Asking
// for the next objects' cache lines a few iterations ahead overlaps those waits; a line
// asked for in vain costs only the fetch.
inline void PrefetchLine(const void* address) {
    __builtin_prefetch(address);
}

// The object's first `bytes` (all of it by default), line by line.
template <class T> void PrefetchLines(const T& object, std::size_t bytes = sizeof(T)) {
    constexpr std::size_t k_Line = 64;
    const auto* start = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < bytes; offset += k_Line)
        PrefetchLine(start + offset);
}

} // namespace hf
