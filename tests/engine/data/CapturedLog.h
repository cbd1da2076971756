#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// A log that captures without echo, installed as the current one for its lifetime: for tests of
// code that logs with no engine alive.
struct CapturedLog {
    Log log;
    Log::Scope scope{log};
    CapturedLog() {
        log.SetCapture(true);
        log.SetEcho(false);
    }
    std::vector<std::string> Errors() const { return log.Messages(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return log.Messages(LogLevel::Warning); }
};
