/*
 * Sends a message to whichever log is installed at the moment, or to a process-wide one when none
 * is. The static calls reduce the context object to its name and pass everything to Write, which
 * feeds standard error, the sink and the captured entries in turn. Scopes swap the shared current
 * pointer, and the counting functions see captured entries only.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace {

Log& ProcessLog() {
    // Built on first use, so messages logged while other static objects are still being
    // constructed find a ready log.
    static Log log;
    return log;
}

Log* gCurrent = nullptr;

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "info";
}

Log& Log::Current() {
    return gCurrent != nullptr ? *gCurrent : ProcessLog();
}

void Log::Info(std::string_view message, const Object* context) {
    WriteCurrent(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
    WriteCurrent(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    WriteCurrent(LogLevel::Error, message, context);
}

void Log::WriteCurrent(LogLevel level, std::string_view message, const Object* context) {
    Current().Write(level, message,
                    context != nullptr ? std::string_view(context->Name()) : std::string_view());
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    LogEntry entry{level, std::string(message), std::string(context)};
    if (_echo) {
        std::string line = "[" + std::string(ToString(level)) + "] " + entry.message;
        if (!entry.context.empty()) {
            line += " (" + entry.context + ")";
        }
        line += '\n';
        std::fputs(line.c_str(), stderr);
    }
    // The sink has to see the entry before the capture step below, which moves its strings away.
    if (_sink) {
        _sink(entry);
    }
    if (_capture) {
        _entries.push_back(std::move(entry));
    }
}

std::size_t Log::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const LogEntry& entry : _entries) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

std::vector<std::string> Log::Messages(LogLevel level) const {
    std::vector<std::string> messages;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level) {
            messages.push_back(entry.message);
        }
    }
    return messages;
}

// Each scope puts back the pointer it found, so nested scopes must end in reverse order of their
// creation.
Log::Scope::Scope(Log& log) : _previous(gCurrent) {
    gCurrent = &log;
}

Log::Scope::~Scope() {
    gCurrent = _previous;
}
