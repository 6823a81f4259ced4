/*
 * Plays the game headless from the scene it starts in by itself, feeding it a timeline of mouse
 * and key events, and then judges the run by what it leaves behind. Run builds the options, plays
 * for a fixed number of seconds and hands back the finished runner, whose report names the final
 * scene and the recorded events. One test goes on to decipher the save file in the data folder,
 * the other reads the report alone. Both work in a folder that is emptied before and removed after
 * the test.
 */
#include "app/GameRunner.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/RecordJson.h"
#include "framework/persistence/SaveCipher.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Full runs of the game from its start scene, the main menu, driven by input timelines.
class MainMenuRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("hf-menu-run-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // No scene is set, so the game picks its own. The runner is returned whole because the report
    // is read from it after the run.
    GameRunner Run(const fs::path& input, double seconds) {
        RegisterGameTypes();
        RunOptions options;
        options.headless = true;
        options.assetsDir = HOLDFAST_ASSETS_DIR;
        options.dataDir = m_Folder / "data";
        options.inputFile = input;
        options.seconds = seconds;
        options.seed = 2;
        options.startWaves = true;
        options.adsMode = AdsConfig::Mode::Unavailable; // no menu video covers the first clicks
        options.logLevel = LogLevel::Off;
        options.reportFile = m_Folder / "report.json"; // events are recorded only for a report
        GameRunner runner(options);
        // EXPECT, since ASSERT needs a function returning void; a failed run is noted and the
        // caller goes on.
        EXPECT_EQ(runner.Run(), 0);
        return runner;
    }
    fs::path m_Folder;
};

TEST_F(MainMenuRunTest, VolumesSetWithTheOptionsSlidersAreSavedForThisDevice) {
    // Options, then master at a quarter of its track, effects dragged to the middle, music
    // to the left end, and Escape back to the title page.
    const fs::path input = m_Folder / "options.json";
    // The expected values fit a track from x 520 to 910: (617.5 - 520) / 390 = 0.25, (715 - 520) /
    // 390 = 0.5, and x 500 lies left of it, which clamps to 0. The temporary stream closes at the
    // end of the statement, so the file is complete before the game reads it.
    std::ofstream(input) << R"([
        {"t": 0.5, "type": "mouseDown", "button": 0, "position": [640, 298]},
        {"t": 0.55, "type": "mouseUp", "button": 0, "position": [640, 298]},
        {"t": 1.0, "type": "mouseDown", "button": 0, "position": [617.5, 415]},
        {"t": 1.05, "type": "mouseUp", "button": 0, "position": [617.5, 415]},
        {"t": 1.2, "type": "drag", "button": 0, "from": [905, 345], "to": [715, 345], "duration": 0.25},
        {"t": 1.6, "type": "mouseDown", "button": 0, "position": [500, 275]},
        {"t": 1.65, "type": "mouseUp", "button": 0, "position": [500, 275]},
        {"t": 2.0, "type": "keyDown", "key": "Escape"},
        {"t": 2.05, "type": "keyUp", "key": "Escape"}])";
    const GameRunner runner = Run(input, 3.0);
    EXPECT_EQ(runner.report()["scene"], "MainMenu");

    std::string bytes;
    ASSERT_TRUE(DataFolder::ReadFile(m_Folder / "data" / "save", bytes));
    // The id must be derived from the data folder the run used, or the text would not decipher.
    const std::string device = SaveCipher::DeviceIdFor(m_Folder / "data", DeviceId::DefaultMachineIdFiles());
    const SecretBytes text =
        SaveCipher::Decipher(device, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // The ordered JSON type keeps members as they stand in the file, so the comparison below also
    // fixes their order.
    const nlohmann::ordered_json save = RecordJson::Parse(text.text());
    std::vector<std::string> members;
    for (const auto& [key, value] : save.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"masterVolume", "sfxVolume", "musicVolume", "goldScore",
                                                 "shopItems", "completedLevels"}));
    EXPECT_NEAR(save["masterVolume"].get<double>(), 0.25, 0.01);
    EXPECT_NEAR(save["sfxVolume"].get<double>(), 0.5, 0.01);
    EXPECT_EQ(save["musicVolume"].get<double>(), 0.0);
}

TEST_F(MainMenuRunTest, ALevelStartedFromTheLevelSelectPageLoadsAndPlays) {
    const GameRunner runner = Run(fs::path(HOLDFAST_ASSETS_DIR) / "plans" / "MainMenuToLevel1.json", 8.0);
    const nlohmann::json& report = runner.report();
    EXPECT_EQ(report["scene"], "Level1");
    int spawns = 0;
    bool waves = false;
    for (const auto& event : report["events"]) {
        spawns += event["type"] == "spawn" ? 1 : 0;
        waves = waves || (event["type"] == "levelState" && event["to"] == "SpawningEnemies");
    }
    EXPECT_TRUE(waves);
    EXPECT_GT(spawns, 0);
    EXPECT_EQ(report["final"]["levelState"], "SpawningEnemies");
}

} // namespace
} // namespace hf
