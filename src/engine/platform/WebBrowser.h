#pragma once

#include "engine/scene/EngineSystem.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace hf {

struct WebBrowserOptions {
    // Headless runs only log the address.
    bool headless = true;
    // Run with the address as its one argument, found on PATH; never through a shell.
    std::string command = "xdg-open";
};

// Opens web addresses in the system's browser. Only absolute http(s) addresses with a
// host are passed on; the opener runs as a child process that the frame never waits
// for: finished children are collected once per frame.
class WebBrowser : public EngineSystem {
public:
    static constexpr std::size_t k_MaxUrlLength = 2048;

    explicit WebBrowser(WebBrowserOptions options = {}) : m_Options(std::move(options)) {}
    ~WebBrowser() override;
    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    // The running engine's browser, or null.
    static WebBrowser* current();

    // http:// or https:// (any letter case), a non-empty host, at most k_MaxUrlLength
    // characters, printable ASCII only (no spaces or control characters), no leading '-'.
    static bool IsOpenableUrl(std::string_view url);

    // True when the address was handed to the opener (or, headless, logged).
    bool Open(std::string_view url);

    void Update(float) override { Reap(); }
    // Collects children that have finished, without waiting.
    void Reap();
    std::size_t runningChildren() const { return m_Children.size(); }

private:
    WebBrowserOptions m_Options;
    std::vector<pid_t> m_Children;
};

} // namespace hf
