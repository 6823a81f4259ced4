#pragma once

#include "engine/core/Log.h"
#include "engine/platform/AdsService.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hf {

// What the command line asked the game to do.
struct RunOptions {
    bool headless = false;
    std::string scene; // empty: the project's start scene
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::string reportFile;               // "-" for standard output
    std::filesystem::path inputFile;      // scripted input timeline
    std::filesystem::path planFile;       // timed build plan
    std::filesystem::path screenshotFile; // window mode: PNG of the last frame
    LogLevel logLevel = LogLevel::Info;
    bool startWaves = false; // start the waves once the level is in Building
    // The advertising service's behaviour and video length over the project settings.
    std::optional<AdsConfig::Mode> adsMode;
    std::optional<float> adsSeconds;
};

// Headless runs without a length play this many simulated seconds.
inline constexpr double k_DefaultHeadlessSeconds = 30.0;
// The longest run the command line accepts: a simulated year, at 60 frames a second.
inline constexpr double k_LongestRunSeconds = 365.0 * 24 * 3600;
inline constexpr std::int64_t k_LongestRunFrames = static_cast<std::int64_t>(k_LongestRunSeconds) * 60;

} // namespace hf
