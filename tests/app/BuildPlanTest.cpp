/*
 * Plays Level1 headless from scripted input and judges the run by its exit code, its stderr line
 * and its JSON report. Level1With writes the plan into a folder of the test's own and returns the
 * options that point at it. The first two tests replay the report's event list, following the
 * balance through the currency events and comparing it with the cost or refund in the event that
 * follows. The last test feeds plans that must be refused before any play.
 */
#include "app/GameRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

class BuildPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The folder is still cleared first, since ids are reused and an earlier run may
        // have left files behind.
        m_Folder = std::filesystem::temp_directory_path() / ("hf-plans-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    RunOptions Level1With(const std::string& plan, double seconds) {
        const std::filesystem::path file = m_Folder / "plan.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the plan is complete on disk before a runner opens it.
        std::ofstream(file) << plan;
        RunOptions options;
        options.headless = true;
        options.scene = "Level1";
        options.assetsDir = HOLDFAST_ASSETS_DIR;
        options.dataDir = m_Folder / "data";
        options.planFile = file;
        options.reportFile = m_Folder / "report.json"; // events are recorded only for a report
        options.seconds = seconds;
        // A fixed seed keeps the random choices of a run the same from one test run to the next.
        options.seed = 4;
        options.logLevel = LogLevel::Off;
        return options;
    }

    std::filesystem::path m_Folder;
};

TEST_F(BuildPlanTest, APlanBuysUpgradesAndSellsWithTheLevelsMoney) {
    // Rejections name a plan entry by its position from zero, counting accepted entries too. The
    // balance goes 30, 15, 30, 15, 0 over the first four entries. From then on there is no money,
    // so entry 4 fails on its price, while entries 5 to 7 still report an unknown area, an unknown
    // tower and a bad cell: those checks come before the price.
    GameRunner runner(Level1With(R"([
        {"t": 0, "action": "place", "tower": "Gatling", "area": "Grid South", "cell": [0, 0]},
        {"t": 0, "action": "sell", "area": "Grid South", "cell": [0, 0]},
        {"t": 0, "action": "place", "tower": "Gatling", "area": "Grid South", "cell": [0, 0]},
        {"t": 0, "action": "place", "tower": "Gatling", "area": "Slot East", "cell": [5, 5]},
        {"t": 0, "action": "place", "tower": "Frost", "area": "Grid West", "cell": [0, 0]},
        {"t": 0, "action": "place", "tower": "Gatling", "area": "Grid North", "cell": [0, 0]},
        {"t": 0, "action": "place", "tower": "Cannon", "area": "Grid South", "cell": [3, 0]},
        {"t": 0, "action": "place", "tower": "Gatling", "area": "Grid South", "cell": [6, 0]},
        {"t": 0.5, "action": "startWaves"},
        {"t": 1, "action": "startWaves"},
        {"t": 14, "action": "sell", "area": "Grid South", "cell": [0, 0]},
        {"t": 15, "action": "upgrade", "area": "Slot East", "cell": [0, 0]},
        {"t": 15, "action": "sell", "area": "Grid South", "cell": [0, 0]}
    ])",
                                 16.0));
    ASSERT_EQ(runner.Run(), 0);
    const nlohmann::json& report = runner.report();

    // Every purchase and sale moves the money by its price, in the same step.
    int before = -1, after = -1;
    std::vector<std::string> steps, rejected;
    for (const auto& event : report["events"]) {
        const std::string type = event["type"];
        // A currency event carries the new balance and has to precede the purchase or sale that
        // caused it. The starting balance must be recorded as well: with events 30 and then 15,
        // before is 30 and after is 15, which matches a cost of 15. Without the first event,
        // before would still be -1 and the check would fail.
        if (type == "currency") {
            before = after;
            after = event["value"];
        } else if (type == "towerPlaced" || type == "towerUpgraded") {
            EXPECT_EQ(after, before - event["cost"].get<int>()) << event.dump();
            steps.push_back(type + " " + event["tower"].get<std::string>() + " " + std::to_string(after));
        } else if (type == "towerSold") {
            EXPECT_EQ(after, before + event["refund"].get<int>()) << event.dump();
            steps.push_back(type + " " + event["tower"].get<std::string>() + " " + std::to_string(after));
        } else if (type == "planRejected") {
            rejected.push_back(std::to_string(event["index"].get<int>()) + ": " +
                               event["reason"].get<std::string>());
        }
    }
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0], "towerPlaced Gatling 15");
    EXPECT_EQ(steps[1], "towerSold Gatling 30"); // everything back before the waves
    EXPECT_EQ(steps[2], "towerPlaced Gatling 15");
    EXPECT_EQ(steps[3], "towerPlaced Gatling 0");
    // Finding the text at position 0 makes this a prefix test. The balance at the end of the line
    // is left open here, as the loop above has already checked the change against the refund.
    EXPECT_EQ(steps[4].rfind("towerSold Gatling ", 0), 0u); // the refund helps pay the upgrade
    EXPECT_EQ(steps[5].rfind("towerUpgraded Gatling ", 0), 0u);
    EXPECT_EQ(rejected, (std::vector<std::string>{
                            "4: cannot afford 20 with 0",
                            "5: no placement area named 'Grid North'",
                            "6: no tower named 'Cannon' in the level's library",
                            "7: does not fit at X: 6, Y: 0: OutOfBounds",
                            "9: the waves have already started",
                            "12: no tower stands on 'Grid South' at X: 0, Y: 0",
                        }));
    // Once the waves run, a sale pays the level's sell value.
    for (const auto& event : report["events"]) {
        // The time limit leaves out the sale at 0 s, which returned the full 15, and keeps the one
        // at 14 s, which pays 8.
        if (event["type"] == "towerSold" && event["t"].get<double>() > 1.0) {
            EXPECT_EQ(event["refund"], 8);
        }
    }

    const nlohmann::json& towers = report["final"]["towers"];
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]["tower"], "Gatling");
    EXPECT_EQ(towers[0]["area"], "Slot East");
    // The plan asked for cell [5, 5] in this area, yet the tower is reported at [0, 0], which is
    // also the cell the upgrade at 15 s uses to find it.
    EXPECT_EQ(towers[0]["cell"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(towers[0]["level"], 1);
}

TEST_F(BuildPlanTest, TheCommittedInputTimelinePlaysAShortGameThroughTheMouseAndKeys) {
    // The empty plan takes no actions, so the purchases, the sale and the upgrade checked below
    // come from the input file alone.
    RunOptions options = Level1With("[]", 23.0);
    options.inputFile = std::filesystem::path(HOLDFAST_ASSETS_DIR) / "plans" / "Level1-input.json";
    options.startWaves = true;
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);
    const nlohmann::json& report = runner.report();
    std::vector<std::string> steps;
    int before = -1, after = -1;
    for (const auto& event : report["events"]) {
        const std::string type = event["type"];
        if (type == "currency") {
            before = after;
            after = event["value"];
        } else if (type == "towerPlaced" || type == "towerUpgraded") {
            EXPECT_EQ(after, before - event["cost"].get<int>()) << event.dump();
            steps.push_back(type + " " + event["area"].get<std::string>());
        } else if (type == "towerSold") {
            EXPECT_EQ(after, before + event["refund"].get<int>()) << event.dump();
            steps.push_back(type + " " + event["area"].get<std::string>());
        }
    }
    // The order matters as well as the content. One tower is sold and the other upgraded, which
    // leaves the single level 1 tower checked below.
    EXPECT_EQ(steps, (std::vector<std::string>{"towerPlaced Grid South", "towerPlaced Slot East",
                                               "towerSold Slot East", "towerUpgraded Grid South"}));
    EXPECT_EQ(report["final"]["levelState"], "SpawningEnemies");
    ASSERT_EQ(report["final"]["towers"].size(), 1u);
    EXPECT_EQ(report["final"]["towers"][0]["level"], 1);
}

TEST_F(BuildPlanTest, AMalformedPlanIsALoadErrorNamingTheFileAndTheEntry) {
    // Each pair holds a plan and a part of the message it must cause. The second plan starts with
    // a valid entry, so its message has to say entry 1, which proves that the number is the
    // failing entry's index and not a constant.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"t": 0})", "expected a JSON list of actions"},
        {R"([{"t": 0, "action": "startWaves"}, {"t": 1, "action": "place", "tower": "Gatling", "area": "A"}])",
         "entry 1: field 'cell' is missing"},
        {R"([{"t": 0, "action": "build"}])", "entry 0: field 'action': 'build' is not one of"},
        {R"([{"t": -1, "action": "startWaves"}])", "entry 0: field 't': expected seconds"},
        {R"([{"t": 2, "action": "sell", "area": "A", "cell": [1, 2.5]}])",
         "entry 0: field 'cell': expected two whole numbers"},
        {R"([{"t": 2, "action": "startWaves", "tower": "Gatling"}])", "entry 0: unknown field 'tower'"},
        {R"([{"t": 2,)", "not valid JSON"},
    };
    for (const auto& [plan, problem] : cases) {
        RunOptions options = Level1With(plan, 1.0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameRunner(options).Run(), 2) << plan;
        const std::string line = testing::internal::GetCapturedStderr();
        // The line must begin with the program name and the plan's path; the problem text may then
        // stand anywhere after them.
        EXPECT_EQ(line.rfind("holdfast: " + options.planFile.string() + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(problem), std::string::npos) << line;
    }
}

} // namespace
} // namespace hf
