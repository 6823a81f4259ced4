/*
 * Checks the command line parser without starting a game, by its exit code, its error text and the
 * options it fills in. An empty exit code means that the run should go ahead; a value means that
 * the program should end with it, 2 for a bad argument and 0 for help. The two tests complement
 * each other: one goes just past the limits, the other sits exactly on them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <vector>

namespace hf {
namespace {

struct Parsed {
    std::optional<int> exitCode;
    std::string error;
    RunOptions options;
};

Parsed Parse(std::vector<const char*> args) {
    // The first argument of a program is its own name, so it is put in front and the tests list
    // flags alone.
    args.insert(args.begin(), "holdfast");
    Parsed parsed;
    std::ostringstream out, err;
    parsed.exitCode = ParseCommandLine(static_cast<int>(args.size()), args.data(), parsed.options, out, err);
    parsed.error = err.str();
    return parsed;
}

TEST(CommandLineTest, NumericFlagsOutsideTheirRangeEndWithOneLine) {
    const std::string seconds =
        "holdfast: --seconds: expected a number of seconds from 0 to 31536000, found ";
    const std::string frames =
        "holdfast: --frames: expected a whole number of frames from 0 to 1892160000, found ";
    const std::string seed =
        "holdfast: --seed: expected a whole number from 0 to 18446744073709551615, found ";
    struct Case {
        std::vector<const char*> args;
        std::string line;
    };
    // The values fail in different ways: nan compares false with any limit, 1e400 overflows a
    // double, and 5s has a valid number followed by rest text. The seed 18446744073709551616 is
    // one more than 64 bits can hold, and -1 must not wrap round to the largest seed, as strtoull
    // would let it.
    const Case cases[] = {
        {{"--seconds", "nan"}, seconds + "'nan'\n"},
        {{"--seconds", "inf"}, seconds + "'inf'\n"},
        {{"--seconds", "1e300"}, seconds + "'1e300'\n"},
        {{"--seconds", "1e400"}, seconds + "'1e400'\n"},
        {{"--seconds", "-1"}, seconds + "'-1'\n"},
        {{"--seconds", "31536000.5"}, seconds + "'31536000.5'\n"},
        {{"--seconds", "5s"}, seconds + "'5s'\n"},
        {{"--frames", "1e3"}, frames + "'1e3'\n"},
        {{"--frames", "-3"}, frames + "'-3'\n"},
        {{"--frames", "99999999999999999999"}, frames + "'99999999999999999999'\n"},
        {{"--seed", "-1"}, seed + "'-1'\n"},
        {{"--seed", "18446744073709551616"}, seed + "'18446744073709551616'\n"},
        {{"--seed", "1.5"}, seed + "'1.5'\n"},
        {{"--seed", ""}, seed + "''\n"},
        {{"--seconds", "2", "--frames", "3"}, "holdfast: --seconds excludes --frames\n"},
        {{"--log-level", "loud"}, "holdfast: --log-level: loud not in {info,warning,error,off}\n"},
        {{"--ads", "always"}, "holdfast: --ads: always not in {ready,unavailable,fail,skip,finish}\n"},
        {{"--ads-seconds", "-2"},
         "holdfast: --ads-seconds: expected a number of seconds from 0 to 3600, found '-2'\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.exitCode, 2) << c.line;
        EXPECT_EQ(parsed.error, c.line);
    }
}

TEST(CommandLineTest, NumbersAtTheEndsOfTheirRangesAreTaken) {
    Parsed parsed = Parse({"--seconds", "31536000", "--seed", "18446744073709551615", "--log-level", "off"});
    ASSERT_EQ(parsed.exitCode, std::nullopt) << parsed.error;
    EXPECT_EQ(parsed.options.seconds, 31536000.0);
    EXPECT_EQ(parsed.options.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(parsed.options.frames, std::nullopt);
    EXPECT_EQ(parsed.options.logLevel, LogLevel::Off);

    // Zero frames is a real request, so it must arrive as 0 and not as the empty value that means
    // no frame limit was given.
    parsed = Parse({"--frames", "0", "--seed", "0"});
    ASSERT_EQ(parsed.exitCode, std::nullopt) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 0);
    EXPECT_EQ(parsed.options.seed, 0u);
    EXPECT_EQ(Parse({"--seconds", "0.25"}).options.seconds, 0.25);
    EXPECT_EQ(Parse({"--frames", "1892160000"}).options.frames, 1892160000);
    EXPECT_EQ(Parse({"--ads", "skip", "--ads-seconds", "0.5"}).options.adsMode, AdsConfig::Mode::Skip);
    EXPECT_EQ(Parse({"--ads-seconds", "3600"}).options.adsSeconds, 3600.0f);
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

} // namespace
} // namespace hf
