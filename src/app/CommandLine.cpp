/*
 * Declares the flags with CLI11, parses argv and puts the results in RunOptions. Folders, files
 * and switches go straight into options, while numbers and the advertising mode arrive as text and
 * are converted after the parse. A bad value leaves by an exception, which is caught at the end
 * and turned into one line and exit code 2. By then options may be partly filled, so the caller
 * should use them only when no exit code comes back.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string_view>

namespace hf {
namespace {

// The whole text as a number: no spaces, no trailing characters, nothing out of range.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use. '12x' leaves stop short of end, and an empty text is an error, so both give nothing.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

struct BadFlag {
    std::string line;
};

double ParseSeconds(const std::string& text) {
    const std::optional<double> value = ParseNumber<double>(text);
    // from_chars accepts 'nan' and 'inf'. A NaN would slip through both range comparisons, as they
    // are false for it, so the finite test is needed.
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > k_LongestRunSeconds)
        throw BadFlag{fmt::format("--seconds: expected a number of seconds from 0 to {}, found '{}'",
                                  static_cast<std::int64_t>(k_LongestRunSeconds), text)};
    return *value;
}

std::int64_t ParseFrames(const std::string& text) {
    const std::optional<std::int64_t> value = ParseNumber<std::int64_t>(text);
    if (!value || *value < 0 || *value > k_LongestRunFrames)
        throw BadFlag{fmt::format("--frames: expected a whole number of frames from 0 to {}, found '{}'",
                                  k_LongestRunFrames, text)};
    return *value;
}

std::uint64_t ParseSeed(const std::string& text) {
    // A minus sign is not accepted for an unsigned type, so '-1' is refused here and does not wrap
    // to a huge seed.
    const std::optional<std::uint64_t> value = ParseNumber<std::uint64_t>(text);
    if (!value)
        throw BadFlag{fmt::format("--seed: expected a whole number from 0 to {}, found '{}'",
                                  std::numeric_limits<std::uint64_t>::max(), text)};
    return *value;
}

float ParseAdsSeconds(const std::string& text) {
    // Checked as a double, and narrowed to float only once it is in range.
    const std::optional<double> value = ParseNumber<double>(text);
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > AdsConfig::k_MaxSeconds)
        throw BadFlag{fmt::format("--ads-seconds: expected a number of seconds from 0 to {}, found '{}'",
                                  AdsConfig::k_MaxSeconds, text)};
    return static_cast<float>(*value);
}

} // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& options, std::ostream& out,
                                    std::ostream& err) {
    // Applies when the flag is absent too, since the level is set from this text at the end.
    std::string logLevel = "info";
    // Read as text: the numbers are checked here, so a bad one is named instead of wrapped,
    // saturated or run as zero frames.
    std::string seconds, frames, seed, adsMode, adsSeconds;

    CLI::App app{"Holdfast, a tower-defence game"};
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--scene", options.scene, "Scene to start (default: the project's start scene)");
    auto* secondsOption = app.add_option("--seconds", seconds, "Simulated seconds to run");
    auto* framesOption = app.add_option("--frames", frames, "Frames to run");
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
    auto* adsOption =
        app.add_option("--ads", adsMode, "Advertising: ready, unavailable, fail, skip or finish")
            ->check(CLI::IsMember({"ready", "unavailable", "fail", "skip", "finish"}));
    auto* adsSecondsOption = app.add_option("--ads-seconds", adsSeconds, "Length of an advertisement video");
    app.add_option("--log-level", logLevel, "Lowest level printed: info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));

    try {
        app.parse(argc, argv);
        // Options that were not given keep the value the caller put in them, so a missing flag can
        // be told from a value of 0.
        if (*secondsOption)
            options.seconds = ParseSeconds(seconds);
        if (*framesOption)
            options.frames = ParseFrames(frames);
        if (*seedOption)
            options.seed = ParseSeed(seed);
        if (*adsOption) {
            AdsConfig::Mode mode{};
            // IsMember has already limited the text to the five names, so no failure is handled
            // here.
            AdsConfig::ParseMode(adsMode, mode);
            options.adsMode = mode;
        }
        if (*adsSecondsOption)
            options.adsSeconds = ParseAdsSeconds(adsSeconds);
    } catch (const CLI::Success& help) {
        // CLI::Success derives from ParseError, so it has to be caught before it; otherwise asking
        // for help would end as an error with code 2.
        return app.exit(help, out, err);
    } catch (const CLI::ParseError& error) {
        err << "holdfast: " << error.what() << "\n";
        return 2;
    } catch (const BadFlag& bad) {
        err << "holdfast: " << bad.line << "\n";
        return 2;
    }
    Log::ParseLevel(logLevel, options.logLevel);
    return std::nullopt;
}

} // namespace hf
