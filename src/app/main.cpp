#include "app/GameRunner.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#ifndef HOLDFAST_ASSETS_DIR
#define HOLDFAST_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    hf::RunOptions options;
    options.assetsDir = HOLDFAST_ASSETS_DIR;
    std::string logLevel = "info";
    double seconds = 0.0;
    std::int64_t frames = 0;
    std::uint64_t seed = 0;

    CLI::App app{"Holdfast, a tower-defence game"};
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--scene", options.scene, "Scene to start (default: the project's start scene)");
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Simulated seconds to run")->check(CLI::NonNegativeNumber);
    auto* framesOption = app.add_option("--frames", frames, "Frames to run")->check(CLI::NonNegativeNumber);
    secondsOption->excludes(framesOption);
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random source");
    app.add_option("--assets", options.assetsDir, "Folder of the game's data files")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", options.dataDir, "Folder for saves and preferences");
    app.add_option("--report", options.reportFile, "Write a JSON report of the run to FILE ('-' for stdout)");
    app.add_flag("--start-waves", options.startWaves, "Start the waves as soon as the level is in Building");
    app.add_option("--input", options.inputFile, "Replay the scripted input timeline FILE (JSON)")
        ->check(CLI::ExistingFile);
    app.add_option("--plan", options.planFile,
                   "Play the timed build plan FILE (JSON): place, upgrade, sell, startWaves");
    app.add_option("--screenshot", options.screenshotFile,
                   "Window mode: save the last frame as a PNG to FILE");
    app.add_option("--log-level", logLevel, "Lowest level printed: info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    CLI11_PARSE(app, argc, argv);

    if (*secondsOption)
        options.seconds = seconds;
    if (*framesOption)
        options.frames = frames;
    if (*seedOption)
        options.seed = seed;
    hf::Log::ParseLevel(logLevel, options.logLevel);

    try {
        return hf::GameRunner(std::move(options)).Run();
    } catch (const std::exception& error) {
        std::cerr << "holdfast: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
