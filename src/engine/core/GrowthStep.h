#pragma once

#include <algorithm>
#include <cstddef>

namespace hf {

// How many objects a store of reusable ones makes when it runs dry: a quarter of what it
// has made, and at least `fewest`. A population creeping past its peak then allocates in
// a few steps rather than once for each new member, and one that stays within a quarter
// of the peak it reached while warming up allocates nothing.
constexpr std::size_t GrowthStep(std::size_t made, std::size_t fewest = 16) {
    return std::max(fewest, made / 4);
}

} // namespace hf
