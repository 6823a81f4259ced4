#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

#include <concepts>
#include <span>
#include <vector>

namespace hf {

// Designer weights of weighted choices: sums of many stay far from overflowing an int.
inline constexpr FieldRange k_WeightRange{0, 1.0e6};

// List helpers shared by waves, node selection and sound lists: weighted random choice,
// shuffled copies and index stepping with or without wrap-around.
class IListExtensions {
public:
    // Index chosen with probability weight / weightSum; integer weights draw from the
    // engine's shared generator.
    template <class T, class W>
    requires std::integral<std::invoke_result_t<W, const T&>>
    static int WeightedSelectionIndex(std::span<const T> list, int weightSum, W weight) {
        if (weightSum <= 0)
            throw ArgumentError("WeightSum should be a positive value", "weightSum");
        int r = Random::Range(0, weightSum);
        return Walk(list, r, weight);
    }

    // Float weights draw from a clock-seeded generator of their own, in double precision.
    template <class T, class W>
    requires std::floating_point<std::invoke_result_t<W, const T&>>
    static int WeightedSelectionIndex(std::span<const T> list, float weightSum, W weight) {
        if (weightSum <= 0.0f)
            throw ArgumentError("WeightSum should be a positive value", "weightSum");
        double r = SharedRandom().NextDouble() * static_cast<double>(weightSum);
        return Walk(list, r, weight);
    }

    template <class T, class S, class W>
    static const T& WeightedSelection(std::span<const T> list, S weightSum, W weight) {
        return list[static_cast<size_t>(WeightedSelectionIndex(list, weightSum, weight))];
    }
    template <class T, class S, class W>
    static int WeightedSelectionIndex(const std::vector<T>& list, S weightSum, W weight) {
        return WeightedSelectionIndex(std::span<const T>(list), weightSum, weight);
    }
    template <class T, class S, class W>
    static const T& WeightedSelection(const std::vector<T>& list, S weightSum, W weight) {
        return WeightedSelection(std::span<const T>(list), weightSum, weight);
    }

    // A new array with the list's elements in random order; the list is unchanged.
    template <class T> static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> result(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const size_t j = static_cast<size_t>(Random::Range(0, static_cast<int>(i) + 1));
            if (j != i)
                result[i] = result[j];
            result[j] = list[i];
        }
        return result;
    }

    // One step forwards. Past the end: 0 and true with wrap, the last index and false without.
    template <class L> static bool Next(const L& list, int& currentIndex, bool wrap = false) {
        const int count = static_cast<int>(std::size(list));
        if (count == 0)
            return false;
        if (++currentIndex < count)
            return true;
        currentIndex = wrap ? 0 : count - 1;
        return wrap;
    }

    // One step backwards. Below 0: the last index and true with wrap, 0 and false without.
    template <class L> static bool Prev(const L& list, int& currentIndex, bool wrap = false) {
        const int count = static_cast<int>(std::size(list));
        if (count == 0)
            return false;
        if (--currentIndex >= 0)
            return true;
        currentIndex = wrap ? count - 1 : 0;
        return wrap;
    }

private:
    template <class T, class R, class W> static int Walk(std::span<const T> list, R r, W weight) {
        if (list.empty())
            throw InvalidOperationError("Cannot perform selection on an empty collection");
        size_t index = 0;
        R w = static_cast<R>(weight(list[0]));
        while (r >= w) {
            r -= w;
            if (++index == list.size())
                throw ArgumentError("Weighted selection exceeded indexable range. Is your weightSum correct?",
                                    "weightSum");
            w = static_cast<R>(weight(list[index]));
        }
        return static_cast<int>(index);
    }

    static RandomGenerator& SharedRandom() {
        static RandomGenerator s_SharedRandom(Random::ClockSeed());
        return s_SharedRandom;
    }
};

} // namespace hf
