#include "app/GameRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hf {
namespace {

RunOptions Headless(std::string scene, std::filesystem::path assets = HOLDFAST_ASSETS_DIR) {
    RunOptions options;
    options.headless = true;
    options.scene = std::move(scene);
    options.assetsDir = std::move(assets);
    options.dataDir = std::filesystem::temp_directory_path() / "hf-runner-data";
    options.logLevel = LogLevel::Off;
    return options;
}

TEST(GameRunnerTest, AHeadlessRunReportsWhatHappened) {
    RunOptions options = Headless("Demo");
    options.frames = 90;
    options.seed = 5;
    const auto file = std::filesystem::temp_directory_path() / "hf-runner-report.json";
    options.reportFile = file.string();
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);

    std::ifstream in(file);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["scene"], "Demo");
    EXPECT_EQ(report["frames"], 90);
    EXPECT_NEAR(report["seconds"].get<double>(), 1.5, 1e-4);
    EXPECT_EQ(report["seed"], 5);
    for (const char* key : {"log", "events"})
        EXPECT_TRUE(report[key].is_array()) << key;
    EXPECT_TRUE(report["final"].is_object());
    std::filesystem::remove(file);
}

TEST(GameRunnerTest, MissingOrBrokenScenesExitWithOneLine) {
    const auto folder = std::filesystem::temp_directory_path() / "hf-runner-broken";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "Rotator", "rotationSpeed": 3}]}]})";
    const std::string timeline = (folder / "years.json").string();
    std::ofstream(timeline) << R"([{"t": 0, "type": "drag", "button": 0, "from": [0, 0], "to": [1, 1],
                                   "duration": 1e9}])";
    RunOptions withTimeline = Headless("Demo");
    withTimeline.inputFile = timeline;

    struct Case {
        RunOptions options;
        std::string line;
    };
    const Case cases[] = {
        {Headless("NoSuchScene"), "holdfast: scenes/NoSuchScene.json: no scene named 'NoSuchScene'\n"},
        {Headless("Broken", folder), "holdfast: scenes/Broken.json: object 'X': component Rotator: field "
                                     "'rotationSpeed': expected an array of 3 numbers, found 3\n"},
        {withTimeline,
         "holdfast: " + timeline + ": entry 0: field 'duration': must be a number from 0 to 3600\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameRunner(c.options).Run(), 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hf
