/*
 * Checks a web address and hands it to an external opener program. Open turns away what
 * IsOpenableUrl refuses, stops at a log line when headless, and otherwise spawns the command and
 * keeps its process id in m_Children. Reap takes finished children off that list without blocking;
 * it runs from the frame update, before a spawn and in the destructor.
 */
#include "engine/platform/WebBrowser.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace hf {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// The host part of the authority (between "user@" and ":port").
std::string_view Host(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // The brackets stay in the result, so "[::1]:80" gives "[::1]"; the cut at the first colon
    // below would stop inside the address. With no closing bracket the result is empty, which
    // IsOpenableUrl refuses.
    if (!authority.empty() && authority.front() == '[') // an IPv6 literal
        return authority.substr(0,
                                authority.find(']') == std::string_view::npos ? 0 : authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

// Spawn attributes that give the child default signal handling and an empty mask,
// whatever the game has installed.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_Attributes);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        // Handlers fall back to the default at exec anyway, but ignored signals and the blocked
        // mask are inherited, so both are reset. Neither setting takes effect without its flag
        // below.
        posix_spawnattr_setsigdefault(&m_Attributes, &all);
        posix_spawnattr_setsigmask(&m_Attributes, &none);
        posix_spawnattr_setflags(&m_Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_Attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &m_Attributes; }

private:
    posix_spawnattr_t m_Attributes;
};

} // namespace

WebBrowser::~WebBrowser() {
    Reap();
}

WebBrowser* WebBrowser::current() {
    return Engine::Exists() ? Engine::Get().GetSystem<WebBrowser>() : nullptr;
}

bool WebBrowser::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > k_MaxUrlLength || url.front() == '-')
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return !Host(authority).empty();
}

bool WebBrowser::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open a web address that is not an absolute http(s) address");
        return false;
    }
    // A string_view need not end in a null character, which an argv entry must.
    const std::string address(url);
    if (m_Options.headless) {
        Log::Info("Open web address (headless, not opened): " + address);
        return true;
    }
    Reap();
    std::string command = m_Options.command;
    char* argv[] = {command.data(), const_cast<char*>(address.c_str()), nullptr};
    SpawnAttributes attributes;
    pid_t child = 0;
    // posix_spawnp returns its error number rather than setting errno. Success means the child was
    // started; the opener's own exit status is not looked at.
    if (const int error = posix_spawnp(&child, command.c_str(), nullptr, attributes.get(), argv, environ);
        error != 0) {
        Log::Warning("Cannot open the web address: " + command + ": " + std::strerror(error));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

void WebBrowser::Reap() {
    std::erase_if(m_Children, [](pid_t child) {
        int status = 0;
        // waitpid gives 0 while the child still runs, and the entry stays. ECHILD means there is
        // nothing left to collect under this id, so the entry goes as well.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

} // namespace hf
