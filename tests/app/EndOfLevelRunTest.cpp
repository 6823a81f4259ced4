/*
 * Runs one whole level through GameRunner and checks that the final report, the recorded events
 * and the save on disk agree about a lost game.
 */
#include "app/GameRunner.h"
#include "engine/storage/DataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Level1 played headless to its end with the committed build plan and the videos watched.
TEST(EndOfLevelRunTest, TheEndScreenRecordsTheLevelAndTheReportShowsStarsAndGold) {
    const fs::path folder = fs::temp_directory_path() / ("hf-end-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    RegisterGameTypes();
    RunOptions options;
    options.headless = true;
    options.assetsDir = HOLDFAST_ASSETS_DIR;
    options.dataDir = folder / "data";
    options.planFile = fs::path(HOLDFAST_ASSETS_DIR) / "plans" / "Level1Build.json";
    options.scene = "Level1";
    options.seconds = 120.0;
    options.seed = 2;
    options.adsMode = AdsConfig::Mode::Finish;
    options.logLevel = LogLevel::Off;
    options.reportFile = (folder / "report.json").string();
    // The report goes straight into this folder, so the folder must exist before the run starts.
    fs::create_directories(folder);
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);
    const nlohmann::json& report = runner.report();
    // The sample plan builds too little to hold the keep.
    EXPECT_EQ(report["final"]["levelState"], "Lose");
    EXPECT_EQ(report["final"]["stars"], 0);
    const int currency = report["final"]["currency"];
    // Integer division drops the remainder: a final currency of 49 gives 1 gold.
    EXPECT_EQ(report["final"]["gold"], currency / 25);
    int completed = 0;
    for (const nlohmann::json& event : report["events"])
        if (event["type"] == "levelCompleted") {
            ++completed;
            EXPECT_EQ(event["level"], "level1");
            EXPECT_EQ(event["stars"], 0);
        }
    // The count catches both a missing completion event, where the checks in the loop would not
    // run at all, and a level recorded twice.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(fs::exists(folder / "data" / "save"));
    fs::remove_all(folder);
}

} // namespace
} // namespace hf
