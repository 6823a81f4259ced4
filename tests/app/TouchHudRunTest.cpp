#include "app/GameRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Level1 played with a finger through its HUD alone: a Gatling dragged off the build
// sidebar onto the south grid and confirmed, the waves started with the sidebar's button,
// the tower tapped, upgraded from its panel, tapped again and sold.
TEST(TouchHudRunTest, EveryStepOfTheHudTimelineShowsInTheReport) {
    const fs::path folder = fs::temp_directory_path() / ("hf-touch-hud-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    RegisterGameTypes();
    RunOptions options;
    options.headless = true;
    options.scene = "Level1";
    options.assetsDir = HOLDFAST_ASSETS_DIR;
    options.dataDir = folder / "data";
    options.inputFile = fs::path(HOLDFAST_ASSETS_DIR) / "plans" / "Level1Touch.json";
    options.seconds = 17.0;
    options.seed = 1;
    options.logLevel = LogLevel::Off;
    fs::create_directories(folder);
    options.reportFile = (folder / "report.json").string();
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);

    std::vector<std::string> steps;
    for (const auto& event : runner.report()["events"]) {
        const std::string type = event["type"];
        if (type == "towerPlaced")
            steps.push_back("placed " + event["tower"].get<std::string>() + " on " +
                            event["area"].get<std::string>() + " for " + event["cost"].dump());
        else if (type == "levelState")
            steps.push_back(event["to"].get<std::string>());
        else if (type == "towerUpgraded")
            steps.push_back("upgraded to " + event["level"].dump() + " for " + event["cost"].dump());
        else if (type == "towerSold")
            steps.push_back("sold for " + event["refund"].dump());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Building", "placed Gatling on Grid South for 15",
                                               "SpawningEnemies", "upgraded to 1 for 25", "sold for 20"}));
    EXPECT_EQ(runner.report()["final"]["towers"].size(), 0u);
    for (const auto& line : runner.report()["log"])
        EXPECT_NE(line["level"], "error") << line["text"];
    fs::remove_all(folder);
}

} // namespace
} // namespace hf
