#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Object;

enum class LogLevel { Info, Warning, Error };

// One line of the log. `context` is the name of the object the message is about, or empty.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;
};

// The engine's log: plain lines with a level and an optional context object.
//
// Engine and game code call the static functions (`Log::Error("Format: ...", this)`); they reach
// the current log, which is the one of the engine that is alive (each Engine installs its own for
// its lifetime) or, with no engine, a process-wide log that writes to standard error. Messages
// start with their module's name and a colon ("Format:", "Yarn:") so that logs can be filtered.
//
// Tests capture a log (`SetCapture(true)`) and assert the exact lines; echo to standard error
// can be turned off so that expected errors do not clutter the test output.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);

    // The log the static functions write to now.
    static Log& Current();

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Keeps every entry in memory for Entries(). Off by default.
    void SetCapture(bool capture) { _capture = capture; }
    // Writes every entry to standard error. On by default.
    void SetEcho(bool echo) { _echo = echo; }
    // An extra sink (a log file, a front end's console); replaces the previous one.
    void SetSink(Sink sink) { _sink = std::move(sink); }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::size_t Count(LogLevel level) const;
    // The captured messages of one level, in order: what tests compare.
    std::vector<std::string> Messages(LogLevel level) const;
    void Clear() { _entries.clear(); }

    // Installs `log` as the current one until the returned scope ends (used by Engine and tools).
    class Scope {
    public:
        explicit Scope(Log& log);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Log* _previous;
    };

private:
    static void WriteCurrent(LogLevel level, std::string_view message, const Object* context);

    bool _capture = false;
    bool _echo = true;
    Sink _sink;
    std::vector<LogEntry> _entries;
};

std::string_view ToString(LogLevel level);
