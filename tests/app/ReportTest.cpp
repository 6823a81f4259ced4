/*
 * Plays a small fixture level headless for four seconds with the waves started by option, then
 * checks the report: the order of level states, the spawn events and the final facts.
 */
#include "app/GameRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTest.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(GameRunnerReport, StartWavesRecordsTheLevelFacts) {
    RegisterGameTypes();
    // A component type defined by the test support, which has to be in the registry before the
    // runner loads the level.
    TypeRegistry::Get().RegisterComponent<TestWalker>("TestWalker");
    RunOptions options;
    options.headless = true;
    options.scene = "LevelSmall";
    options.assetsDir = HOLDFAST_TEST_FIXTURES;
    options.dataDir = ::testing::TempDir();
    options.seconds = 4.0;
    options.seed = 3;
    options.startWaves = true;
    options.logLevel = LogLevel::Off;
    options.reportFile =
        ::testing::TempDir() + "hf-level-report.json"; // events are recorded for a report only
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);

    const nlohmann::json& report = runner.report();
    std::vector<std::string> states;
    int spawns = 0;
    // Turns the state changes into "from>to" strings so that one comparison covers their number,
    // order and both ends.
    for (const auto& event : report["events"]) {
        if (event["type"] == "levelState")
            states.push_back(event["from"].get<std::string>() + ">" + event["to"].get<std::string>());
        if (event["type"] == "spawn") {
            EXPECT_EQ(event["agent"], "Test Walker");
            EXPECT_EQ(event["wave"], "Wave 1");
            ++spawns;
        }
    }
    // The run ends with the wave spawned but its enemies alive, so no later state appears, three
    // enemies remain and the base keeps its 3.0 health.
    EXPECT_EQ(states, (std::vector<std::string>{"Intro>Building", "Building>SpawningEnemies",
                                                "SpawningEnemies>AllEnemiesSpawned"}));
    EXPECT_EQ(spawns, 3);
    EXPECT_EQ(report["events"][0]["type"], "currency"); // the starting money
    const nlohmann::json& final = report["final"];
    EXPECT_EQ(final["levelState"], "AllEnemiesSpawned");
    EXPECT_EQ(final["numberOfEnemies"], 3);
    EXPECT_EQ(final["homeBaseHealth"], nlohmann::json::array({3.0}));
    EXPECT_GE(final["currency"].get<int>(), 13); // 10 and about one a second of waves
}

} // namespace
} // namespace hf
