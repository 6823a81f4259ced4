#pragma once

#include <algorithm>
#include <cstddef>

namespace hf {

// How many objects a store of reusable ones makes when it runs dry: a quarter of what it
// has made, at least 16. A population creeping past its peak then allocates in a few
// steps rather than once for each new member, and one that stays within a quarter of the
// peak it reached while warming up allocates nothing.
constexpr std::size_t GrowthStep(std::size_t made) {
    return std::max<std::size_t>(16, made / 4);
}

} // namespace hf
