#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
    double time = 0.0; // simulated seconds when the line was written
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The platform log: three levels to stderr, plus the lines kept in memory so that the
// run report and tests can read what was said. A long run keeps its first and its latest
// lines and counts the ones between, so the log never grows without bound.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // An error line for an exception that ended a hook or handler: "<Kind>: <message>".
    static void Exception(const std::exception& error);

    // Lines below this level are not printed to stderr (they are still recorded).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();

    // Source of the time stamp of each entry; the engine points this at its clock.
    using Clock = double (*)();
    static void SetClock(Clock clock);

    // The kept lines among those written as number `from` (0-based) or later, oldest first.
    static std::vector<LogEntry> Entries(size_t from = 0);
    // Lines written since the last Clear, and how many of them are no longer kept.
    static size_t written();
    static size_t dropped();
    static void Clear();
    static const char* LevelName(LogLevel level);
    static bool ParseLevel(std::string_view name, LogLevel& out);
};

// Collects the lines written during its lifetime; tests assert on them.
class LogCapture {
public:
    LogCapture();
    std::vector<LogEntry> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;

private:
    size_t m_Start;
};

} // namespace hf
