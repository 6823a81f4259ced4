/*
 * Serves the static draws from one generator, built on first use and seeded from the steady clock.
 * InitState reseeds it and marks the run as seeded, so a run repeats only if that comes before the
 * first draw.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace hf {
namespace {

struct SharedRandom {
    RandomGenerator generator{
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    bool seeded = false;
    std::uint64_t seed = 0;
};

SharedRandom& Shared() {
    static SharedRandom shared;
    return shared;
}

} // namespace

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both its ends, hence the minus one: Next(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_Engine);
}

void Random::InitState(std::uint64_t seed) {
    Shared().generator.Seed(seed);
    Shared().seeded = true;
    Shared().seed = seed;
}

bool Random::isSeeded() {
    return Shared().seeded;
}
std::uint64_t Random::seed() {
    return Shared().seed;
}
RandomGenerator& Random::generator() {
    return Shared().generator;
}

float Random::value() {
    return static_cast<float>(generator().NextDouble());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return generator().Next(minInclusive, maxExclusive);
}

// In a seeded run this advances the shared generator, so adding or reordering calls shifts later
// draws.
std::uint64_t Random::ClockSeed() {
    if (isSeeded())
        return generator().NextSeed();
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace hf
