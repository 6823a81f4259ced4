/*
 * Checks the list helpers: picking an index by weight, stepping forward and back through a list,
 * and shuffling a copy. A weighted pick relies on the caller for the sum of the weights, so the
 * tests cover correct, zero and oversized sums. Stepping changes the index passed in and returns
 * whether it moved.
 */
#include "framework/IListExtensions.h"

#include <gtest/gtest.h>
#include <map>

namespace hf {
namespace {

TEST(IListExtensionsTest, ZeroWeightsAreNeverPicked) {
    const std::vector<int> weights{1, 0, 3};
    auto weight = [](const int& w) { return w; };
    // A fixed seed makes the draws the same on every run, so the comparison of counts cannot fail
    // by chance now and then.
    Random::InitState(3);
    std::map<int, int> picks;
    for (int i = 0; i < 400; ++i)
        ++picks[IListExtensions::WeightedSelectionIndex(weights, 4, weight)];
    // Uses count because indexing the map would insert the missing key. With weights of 1 and 3,
    // about 100 and 300 of the 400 picks are expected.
    EXPECT_EQ(picks.count(1), 0u);
    EXPECT_GT(picks[2], picks[0]); // 3 : 1
    auto floatWeight = [](const int& w) { return static_cast<float>(w); };
    // Repeated with a float sum, where the draw is not a whole number and the zero weight must
    // still be passed over.
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(IListExtensions::WeightedSelectionIndex(weights, 4.0f, floatWeight), 1);
}

TEST(IListExtensionsTest, WeightedSelectionErrors) {
    const std::vector<int> weights{1, 1};
    const std::vector<int> empty;
    auto weight = [](const int& w) { return w; };
    // Caught by hand so that the message and the parameter name can be checked; FAIL covers the
    // case where nothing is thrown.
    try {
        IListExtensions::WeightedSelectionIndex(weights, 0, weight);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), "WeightSum should be a positive value");
        EXPECT_EQ(e.paramName(), "weightSum");
    }
    EXPECT_THROW(IListExtensions::WeightedSelectionIndex(empty, 3, weight), InvalidOperationError);
    // A sum larger than the real one runs past the end for large draws.
    bool overran = false;
    // The weights add up to 2 but 10 is claimed, so about four draws in five run past the end. 200
    // tries make a miss practically impossible without a fixed seed.
    for (int i = 0; i < 200 && !overran; ++i) {
        try {
            IListExtensions::WeightedSelectionIndex(weights, 10, weight);
        } catch (const ArgumentError& e) {
            overran =
                e.message() == "Weighted selection exceeded indexable range. Is your weightSum correct?";
        }
    }
    EXPECT_TRUE(overran);
}

TEST(IListExtensionsTest, NextAndPrevStepWithAndWithoutWrap) {
    const std::vector<int> list{1, 2, 3};
    struct Case {
        bool next;
        int start;
        bool wrap;
        int index;
        bool result;
    };
    // At either end a step without wrap returns false and leaves the index as it was; with wrap it
    // goes to the other end.
    const Case cases[] = {{true, 2, false, 2, false},  {true, 2, true, 0, true},
                          {true, 0, false, 1, true},   {false, 0, true, 2, true},
                          {false, 0, false, 0, false}, {false, 2, false, 1, true}};
    for (const Case& c : cases) {
        int index = c.start;
        const bool result =
            c.next ? IListExtensions::Next(list, index, c.wrap) : IListExtensions::Prev(list, index, c.wrap);
        EXPECT_EQ(index, c.index) << (c.next ? "Next" : "Prev") << " from " << c.start << " wrap " << c.wrap;
        EXPECT_EQ(result, c.result);
    }
    const std::vector<int> empty;
    int index = 5;
    // An empty list has nowhere to wrap to, so even an index outside it is left untouched.
    EXPECT_FALSE(IListExtensions::Next(empty, index, true));
    EXPECT_EQ(index, 5);
}

TEST(IListExtensionsTest, ShuffleKeepsTheElementsAndTheList) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> shuffled = IListExtensions::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The order after a shuffle is not predictable, so both are compared sorted: no element may be
    // lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

} // namespace
} // namespace hf
