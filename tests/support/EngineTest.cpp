/*
 * Starts and steps the engine that the tests run on.
 */
#include "EngineTest.h"

#include <cmath>

namespace hf {

void EngineTest::StartEngine(const std::filesystem::path& assets, std::uint64_t seed,
                             const std::filesystem::path& dataDir) {
    // Destroys the old engine before the new one is built; assigning alone would let both exist at
    // once.
    engine.reset();
    EngineConfig config;
    config.assetsRoot = assets;
    config.seed = seed;
    config.dataDir = dataDir;
    engine = std::make_unique<Engine>(config);
}

void EngineTest::Seconds(double seconds) {
    // Rounds to the nearest frame, so 1.1 s at 1/60 s gives 66 frames even if the division lands
    // just below.
    Frames(static_cast<int>(std::llround(seconds / engine->config().frameDelta)));
}

} // namespace hf
