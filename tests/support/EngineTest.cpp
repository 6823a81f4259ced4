#include "EngineTest.h"

#include <cmath>

namespace hf {

void EngineTest::StartEngine(const std::filesystem::path& assets, std::uint64_t seed) {
    engine.reset();
    EngineConfig config;
    config.assetsRoot = assets;
    config.seed = seed;
    engine = std::make_unique<Engine>(config);
}

void EngineTest::Seconds(double seconds) {
    Frames(static_cast<int>(std::llround(seconds / engine->config().frameDelta)));
}

} // namespace hf
