#pragma once

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <memory>

namespace hf {

// A running engine for one test: headless, seeded, reading data files from
// tests/fixtures unless the test names another folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(HOLDFAST_TEST_FIXTURES); }
    void TearDown() override { engine.reset(); }

    // With a data folder the engine has a preference store there.
    void StartEngine(const std::filesystem::path& assets, std::uint64_t seed = 1,
                     const std::filesystem::path& dataDir = {});
    // Runs frames of 1/60 s.
    void Frames(int count) { engine->RunFrames(count); }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds);
    Scene& scene() { return engine->scenes().activeScene(); }

    std::unique_ptr<Engine> engine;
};

} // namespace hf
