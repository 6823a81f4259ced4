#include "engine/core/Log.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hf {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    LogLevel consoleLevel = LogLevel::Info;
    Log::Clock clock = nullptr;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        console = spdlog::stderr_color_st("holdfast");
        console->set_pattern("%^%l%$: %v");
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Off:
        break;
    }
    return spdlog::level::off;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    state.entries.push_back({state.clock ? state.clock() : 0.0, level, std::string(text)});
    if (level >= state.consoleLevel && level != LogLevel::Off)
        state.console->log(ToSpd(level), "{}", text);
}

void Log::Exception(const std::exception& error) {
    const auto* known = dynamic_cast<const EngineError*>(&error);
    Write(LogLevel::Error, std::string(known ? known->KindName() : "Error") + ": " + error.what());
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
LogLevel Log::consoleLevel() {
    return State().consoleLevel;
}
void Log::SetClock(Clock clock) {
    State().clock = clock;
}
const std::vector<LogEntry>& Log::entries() {
    return State().entries;
}
void Log::Clear() {
    State().entries.clear();
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    return "?";
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (name == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() : m_Start(Log::entries().size()) {}

std::vector<LogEntry> LogCapture::Lines() const {
    const auto& all = Log::entries();
    // The log may have been cleared since the capture began.
    size_t start = std::min(m_Start, all.size());
    return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : Lines())
        if (e.level == level)
            out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& e : Lines())
        if (e.level == level && e.text == text)
            ++n;
    return n;
}

} // namespace hf
