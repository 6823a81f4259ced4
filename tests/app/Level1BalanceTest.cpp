#include "app/GameRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Level1 played headless to its end from a fresh data folder (no upgrades bought in an
// earlier run): the committed build plan holds the keep, the waves alone take it.
TEST(Level1BalanceTest, TheCommittedPlanWinsWithTheKeepAboveHalfAndNoTowersLose) {
    const fs::path folder = fs::temp_directory_path() / ("hf-balance-" + std::to_string(::getpid()));
    RegisterGameTypes();
    const fs::path plan = fs::path(HOLDFAST_ASSETS_DIR) / "plans" / "Level1.json";
    for (const bool withPlan : {true, false}) {
        SCOPED_TRACE(withPlan ? "with the plan" : "without towers");
        fs::remove_all(folder);
        fs::create_directories(folder);
        RunOptions options;
        options.headless = true;
        options.assetsDir = HOLDFAST_ASSETS_DIR;
        options.dataDir = folder / "data";
        options.scene = "Level1";
        options.seconds = 900.0;
        options.seed = 7;
        options.adsMode = AdsConfig::Mode::Unavailable;
        options.logLevel = LogLevel::Off;
        options.reportFile = (folder / "report.json").string();
        if (withPlan)
            options.planFile = plan;
        else
            options.startWaves = true;
        GameRunner runner(options);
        ASSERT_EQ(runner.Run(), 0);
        const nlohmann::json& final = runner.report()["final"];
        if (!withPlan) {
            EXPECT_EQ(final["levelState"], "Lose");
            EXPECT_EQ(final["homeBaseHealth"][0], 0.0);
            continue;
        }
        EXPECT_EQ(final["levelState"], "Win");
        EXPECT_GT(final["homeBaseHealth"][0].get<double>(), 10.0);
        for (const nlohmann::json& event : runner.report()["events"])
            EXPECT_NE(event["type"], "planRejected") << event.dump();
        // Every armed kind the plan buys gets to fight.
        for (const char* kind : {"Gatling", "Mortar", "Missile"})
            EXPECT_GT(final["towerKinds"][kind]["damageDealt"].get<double>(), 0.0) << kind;
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace hf
