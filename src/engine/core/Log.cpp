/*
 * Records lines in one bounded list and prints those that reach the console level through spdlog.
 * Write is the single way in, for the level helpers and Exception alike. The list, level, clock
 * and console logger share one state, built on first use. LogCapture stores no lines: it notes the
 * count written when it began and reads the later ones back from the log, so what the log has
 * dropped is missing from it too.
 */
#include "engine/core/Log.h"

#include "engine/core/BoundedList.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hf {
namespace {

// Enough for any test or level run to keep every line; beyond, the middle is dropped.
constexpr size_t k_KeptFirstLines = 1000;
constexpr size_t k_KeptLatestLines = 5000;

struct LogState {
    BoundedList<LogEntry> entries{k_KeptFirstLines, k_KeptLatestLines};
    LogLevel consoleLevel = LogLevel::Info;
    Log::Clock clock = nullptr;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        // Registers the name with spdlog, which throws if it is taken, so this state can be built
        // only once. The sink takes no lock.
        console = spdlog::stderr_color_st("holdfast");
        console->set_pattern("%^%l%$: %v");
        // The logger lets everything through, which leaves consoleLevel as the only filter.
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
    state.entries.Add({state.clock ? state.clock() : 0.0, level, std::string(text)});
    // Off ranks highest, so as the console level it silences every real level, but a line written
    // at Off would pass the first test and needs the second. The text goes in as an argument so
    // that braces in it are not read as a format.
    if (level >= state.consoleLevel && level != LogLevel::Off)
        state.console->log(ToSpd(level), "{}", text);
}

void Log::Exception(const std::exception& error) {
    // The pointer form of the cast gives null for other exceptions, which are then logged as
    // "Error: <message>".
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
std::vector<LogEntry> Log::Entries(size_t from) {
    std::vector<LogEntry> out;
    State().entries.ForEach([&](const LogEntry& entry) { out.push_back(entry); }, from);
    return out;
}
size_t Log::written() {
    return State().entries.added();
}
size_t Log::dropped() {
    return State().entries.dropped();
}
void Log::Clear() {
    State().entries.Clear();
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
    // Names must match exactly, in lower case; on failure `out` keeps its value.
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (name == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() : m_Start(Log::written()) {}

std::vector<LogEntry> LogCapture::Lines() const {
    // The log may have been cleared since the capture began.
    return Log::Entries(std::min(m_Start, Log::written()));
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

// Matches the whole text of a line, not a part of it.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& e : Lines())
        if (e.level == level && e.text == text)
            ++n;
    return n;
}

} // namespace hf
