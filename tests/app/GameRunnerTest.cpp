/*
 * Runs whole games through GameRunner and judges them by exit code, stderr and JSON report. The
 * codes tested are 0 for a finished run, 1 for a report that fails at the end, 2 for a run refused
 * at the start and 128 plus the signal number for a stopped one. Most runs happen inside the test
 * process, where RunProbe is the scene component that makes events, log lines or a signal on
 * request. One test starts the real executable to see how it ends as a process of its own.
 */
#include "app/GameRunner.h"

#include "engine/core/RunRecorder.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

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

nlohmann::json ReadReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Does in its updates what a test asks of a run: record events and write log lines every
// frame, or raise a signal in one frame.
class RunProbe : public Component {
public:
    // The scene loader creates the component, so a test has no object to configure before the run;
    // static fields carry its wishes instead.
    static inline int s_EventsPerFrame = 0;
    static inline int s_LinesPerFrame = 0;
    static inline int s_Signal = 0;
    // Frames count from 0, so -1 matches no frame and no signal is raised.
    static inline std::int64_t s_SignalFrame = -1;

    static RunOptions Options() {
        RegisterGameTypes();
        TypeRegistry::Get().RegisterComponent<RunProbe>("RunProbe");
        // The statics outlive a run, so they are reset here. Tests must call Options first and set
        // their own values afterwards, or those values are lost.
        s_EventsPerFrame = s_LinesPerFrame = s_Signal = 0;
        s_SignalFrame = -1;
        return Headless("RunProbe", HOLDFAST_TEST_FIXTURES);
    }

protected:
    void Update() override {
        const std::int64_t frame = Time::Get().frameCount;
        for (int i = 0; i < s_EventsPerFrame; ++i)
            RunRecorder::Record("probe", {{"frame", frame}, {"i", i}});
        for (int i = 0; i < s_LinesPerFrame; ++i)
            Log::Info("probe " + std::to_string(frame) + "." + std::to_string(i));
        // Raising the signal inside an update makes it arrive in the middle of a known frame,
        // which lets the test state the exact frame count.
        if (frame == s_SignalFrame)
            std::raise(s_Signal);
    }
};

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
    // Frames advance by a sixtieth of a second, so 90 frames make 1.5 s; the tolerance absorbs the
    // rounding of the summed steps.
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
    std::ofstream(folder / "project.json") << "{}";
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
    const auto report = folder / "report.json";
    for (const Case& c : cases) {
        RunOptions options = c.options;
        // A report is requested even though the run must fail, so that the check below can show
        // that none is created.
        options.reportFile = report.string();
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameRunner(options).Run(), 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_FALSE(std::filesystem::exists(report)); // no empty report is left behind
    }
    std::filesystem::remove_all(folder);
}

TEST(GameRunnerTest, AReportThatCannotBeWrittenFailsLoudly) {
    const auto folder = std::filesystem::temp_directory_path() / "hf-runner-unwritable";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    struct Case {
        std::filesystem::path report;
        int exitCode;
        std::string line;
    };
    // Refused places end the run before its scene loads (the scene here does not exist);
    // a full disk shows only when the report is written at the end.
    const Case cases[] = {
        {folder / "missing" / "report.json", 2,
         (folder / "missing" / "report.json").string() +
             ": cannot write the report (No such file or directory)"},
        {folder, 2, folder.string() + ": cannot write the report (Is a directory)"},
        {"/dev/full", 1, "/dev/full: cannot write the report (No space left on device)"},
    };
    for (const Case& c : cases) {
        RunOptions options = Headless(c.exitCode == 2 ? "NoSuchScene" : "Demo");
        // Just the /dev/full case gets as far as playing, and two frames are enough to reach the
        // final write. That device can be opened, but writing to it fails as if the disk were
        // full.
        options.frames = 2;
        options.reportFile = c.report.string();
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameRunner(options).Run(), c.exitCode) << c.report;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "holdfast: " + c.line + "\n");
    }
    std::filesystem::remove_all(folder);
}

// Each signal is raised in frame 9, long before the limit of 1000, so an early end can come from
// the signal alone. The frame in progress is completed, which gives 10 frames counted from 0. The
// exit code follows the shell convention: 130 for SIGINT (2) and 143 for SIGTERM (15).
TEST(GameRunnerTest, AStopSignalEndsTheRunAfterItsFrameWithTheReportWritten) {
    for (const int signal : {SIGINT, SIGTERM}) {
        RunOptions options = RunProbe::Options();
        RunProbe::s_Signal = signal;
        RunProbe::s_SignalFrame = 9; // the tenth frame
        options.frames = 1000;
        const auto file = std::filesystem::temp_directory_path() / "hf-runner-stopped.json";
        options.reportFile = file.string();
        EXPECT_EQ(GameRunner(options).Run(), 128 + signal);

        const nlohmann::json report = ReadReport(file);
        EXPECT_EQ(report["frames"], 10);
        // The runs use LogLevel::Off, yet the stop line must be in the report: the level does not
        // keep lines out of the report's log.
        EXPECT_EQ(report["log"].back()["text"], std::string("Stopped by ") +
                                                    (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                                                    " after 10 frames.");
        std::filesystem::remove(file);
    }
    // The signals are the process's own again: nothing is left waiting for a stop.
    struct sigaction current {};
    // With a null second argument, sigaction reads the current handling without changing it.
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST(GameRunnerTest, TheExecutableEndsOnSigtermWithItsReport) {
    const auto file = std::filesystem::temp_directory_path() / "hf-runner-sigterm.json";
    // A report left by an earlier run would end the wait below at once, and the signal could reach
    // the child before it is ready for it.
    std::filesystem::remove(file);
    const std::string report = file.string();
    const std::string data = (std::filesystem::temp_directory_path() / "hf-runner-data").string();
    // posix_spawn finds the end of the arguments by the closing null pointer. The 36000 s asked
    // for keep the child busy until the signal comes.
    const char* argv[] = {HOLDFAST_EXECUTABLE, "--headless", "--scene",      "Level1", "--start-waves",
                          "--seconds",         "36000",      "--log-level",  "off",    "--data-dir",
                          data.c_str(),        "--report",   report.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // The report file is opened once the signals are taken over.
    for (int i = 0; i < 600 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop above waits at most 600 × 50 ms = 30 s for the file. This extra pause lets the
    // child get past opening it before the signal is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by the signal's default action would not count as exited, so this tells a
    // handled stop from a plain kill.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    const nlohmann::json written = ReadReport(file);
    // The full run would take 36000 s × 60 = 2160000 frames; fewer show that it was cut short.
    EXPECT_LT(written["frames"].get<std::int64_t>(), 36000 * 60);
    EXPECT_EQ(written["log"].back()["text"],
              "Stopped by SIGTERM after " + written["frames"].dump() + " frames.");
    std::filesystem::remove(file);
}

TEST(GameRunnerTest, ALongRunKeepsItsFirstAndLatestEventsAndLogLines) {
    RunOptions options = RunProbe::Options();
    // These rates go well past what a report keeps: 200 frames × 100 events make 20000, and 200 ×
    // 50 lines make 10000.
    RunProbe::s_EventsPerFrame = 100;
    RunProbe::s_LinesPerFrame = 50;
    options.frames = 200;
    const auto file = std::filesystem::temp_directory_path() / "hf-runner-long.json";
    options.reportFile = file.string();
    GameRunner runner(options);
    ASSERT_EQ(runner.Run(), 0);

    const nlohmann::json& report = runner.report();
    const nlohmann::json& events = report["events"];
    ASSERT_EQ(events.size(), 10000u);
    // Of the 20000 events 10000 remain. The first 5000 cover frames 0 to 49 at 100 a frame, the
    // last 5000 cover frames 150 to 199, and the middle is dropped.
    EXPECT_EQ(report["eventsDropped"], 10000);
    EXPECT_EQ(events.front()["frame"], 0);
    EXPECT_EQ(events[4999]["frame"], 49);  // the first half ...
    EXPECT_EQ(events[5000]["frame"], 150); // ... then the latest, in order
    EXPECT_EQ(events.back()["frame"], 199);
    EXPECT_EQ(events.back()["i"], 99);

    const nlohmann::json& log = report["log"];
    ASSERT_EQ(log.size(), 6000u);
    // The probe alone writes 10000 lines and 6000 are kept, so at least 4000 are dropped; the
    // bound is open upwards because the run may log lines of its own.
    EXPECT_GE(report["logDropped"].get<int>(), 4000);
    EXPECT_EQ(log.back()["text"], "probe 199.49");
    // The file on disk must hold the same JSON as the runner's copy in memory.
    EXPECT_EQ(ReadReport(file), report);
    std::filesystem::remove(file);
}

} // namespace
} // namespace hf
