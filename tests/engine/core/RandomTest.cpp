/*
 * Reseeds the shared generator before each sequence it compares, since draws advance one common
 * state that other code may have moved.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace hf {
namespace {

TEST(RandomTest, ASeedReproducesTheSequenceAndRangesHold) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(Random::Range(-2.0f, 3.0f));
        return values;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    for (float v : first) {
        EXPECT_GE(v, -2.0f);
        EXPECT_LE(v, 3.0f);
    }
    // Whole-number ranges leave out the upper bound, so 3 to 6 gives 3, 4 or 5, while the float
    // check above admits both ends.
    for (int i = 0; i < 200; ++i) {
        const int r = Random::Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
    EXPECT_EQ(Random::Range(5, 5), 5); // empty range
}

TEST(RandomTest, ClockSeedsFollowTheSharedSeed) {
    Random::InitState(7);
    const auto a = Random::ClockSeed();
    Random::InitState(7);
    EXPECT_EQ(Random::ClockSeed(), a);
}

} // namespace
} // namespace hf
