/*
 * Checks which addresses may be opened and what opening one does. A table first drives the static
 * filter alone. The later tests go through Open, once headless, where only log lines result, and
 * once with a real program, whose child process stays counted until Update collects it.
 */
#include "engine/platform/WebBrowser.h"

#include "engine/core/Log.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace hf {
namespace {

TEST(WebBrowserTest, OnlyAbsoluteHttpAddressesWithAHostAreOpenable) {
    const struct {
        // A std::string, not a char pointer, so that the row built with length 21 keeps its
        // trailing NUL.
        std::string url;
        bool openable;
    } cases[] = {
        {"https://example.org/path?q=1#top", true},
        {"HTTP://Example.org", true},
        {"http://user@host:8080/", true},
        {"https://[::1]:443/", true},
        {"https://", false},
        {"http:///path", false},
        {"https://user@:80/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\nline", false},
        {std::string("https://example.org/\0", 21), false},
        {"https://example.org/\x7f", false},
        {"https://ex\xc3\xa4mple.org", false},
        {"", false},
        {"https://example.org/" + std::string(WebBrowser::k_MaxUrlLength - 20, 'a'), true},
        {"https://example.org/" + std::string(WebBrowser::k_MaxUrlLength - 19, 'a'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebBrowser::IsOpenableUrl(c.url), c.openable) << c.url.substr(0, 60);
}

TEST(WebBrowserTest, HeadlessOnlyLogsAndRefusalsAreLogged) {
    // The log is shared between tests, and exactly two lines are expected below.
    Log::Clear();
    WebBrowser browser({.headless = true});
    EXPECT_TRUE(browser.Open("https://example.org"));
    EXPECT_FALSE(browser.Open("file:///etc/passwd"));
    EXPECT_EQ(browser.runningChildren(), 0u);
    const std::vector<LogEntry> lines = Log::Entries();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("https://example.org"), std::string::npos);
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
}

TEST(WebBrowserTest, TheOpenerRunsWithoutAShellAndIsCollectedWithoutWaiting) {
    // `true` takes the address as an argument and ends at once; a shell would have run the
    // command substitution and created the marker file.
    const std::string marker = "/tmp/hf-browser-marker-" + std::to_string(::getpid());
    WebBrowser browser({.headless = false, .command = "true"});
    ASSERT_TRUE(browser.Open("https://example.org/$(touch%20" + marker + ")"));
    // The child may already have exited here, so the count must not drop until Update runs.
    EXPECT_EQ(browser.runningChildren(), 1u);
    // Gives up after 500 rounds of at least 2 ms, about a second, so a child that is never
    // collected fails the test instead of hanging it.
    for (int i = 0; i < 500 && browser.runningChildren() > 0; ++i) {
        browser.Update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(browser.runningChildren(), 0u);
    EXPECT_FALSE(std::filesystem::exists(marker));

    // A program that cannot be started must show in Open's own result, not later through Update.
    WebBrowser missing({.headless = false, .command = "hf-no-such-opener"});
    EXPECT_FALSE(missing.Open("https://example.org"));
}

} // namespace
} // namespace hf
