#pragma once

#include <cstdint>
#include <random>

namespace hf {

// A seedable pseudo-random integer generator with the usual conveniences.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : m_Engine(seed) {}
    void Seed(std::uint64_t seed) { m_Engine.seed(seed); }

    // Uniform in [0, 1).
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_Engine); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    std::uint64_t NextSeed() { return m_Engine(); }

private:
    std::mt19937_64 m_Engine;
};

// The engine's shared uniform source. Seeded once per run; a run with a fixed seed
// draws the same numbers every time.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Whether the run was given a fixed seed; clock-seeded generators then derive their
    // seed from the shared source so the whole run stays reproducible.
    static bool isSeeded();
    static std::uint64_t seed();

    // Uniform float in [0, 1].
    static float value();
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A seed for a generator that would otherwise be seeded from the clock.
    static std::uint64_t ClockSeed();

    static RandomGenerator& generator();
};

} // namespace hf
