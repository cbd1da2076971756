/*
 * Builds one JSON object per event and hands it to Write, which logs it and appends it to the
 * file. The ordered JSON type keeps keys in insertion order, so "event" comes first in each line.
 * The Add methods do not test whether the service was started; AnalyticsServiceManager does that
 * before calling them. The write state carries over between events, to keep a lasting failure from
 * filling the log.
 */
#include "game/publisher/internal/AnalyticsService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SavedStores.h"

namespace Quindle::Internal::Analytics {

AnalyticsService& AnalyticsService::Current() {
    return Engine::Current()->Statics<AnalyticsService>();
}

void AnalyticsService::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    Log::Info("Analytics: service started");
}

void AnalyticsService::AddProgressionEvent(std::string_view status, std::string_view level,
                                           std::optional<int> score) {
    nlohmann::ordered_json event = {{"event", "progression"}, {"status", status}, {"level", level}};
    // Tests presence, not value: a score of 0 is still written as "score":0, while nullopt leaves
    // the key out.
    if (score) {
        event["score"] = *score;
    }
    Write(event);
}

void AnalyticsService::AddDesignEvent(std::string_view name, std::optional<float> value) {
    nlohmann::ordered_json event = {{"event", "design"}, {"name", name}};
    if (value) {
        event["value"] = *value;
    }
    Write(event);
}

void AnalyticsService::AddAdEvent(std::string_view action, std::string_view adType) {
    Write({{"event", "ad"}, {"action", action}, {"type", adType}});
}

void AnalyticsService::AddBusinessEvent(std::string_view item, std::string_view currency, float value) {
    Write({{"event", "business"}, {"item", item}, {"currency", currency}, {"value", value}});
}

void AnalyticsService::Write(const nlohmann::ordered_json& event) {
    // Names come from game code and may hold anything: replace bad UTF-8 instead of throwing.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log::Info("Analytics: " + line);
    line += '\n';

    const std::string& folder = Engine::Current()->Module<SavedStores>().Folder();
    const std::string path = folder + "/" + kFileName;
    std::error_code ignored;
    // A failure here is not reported separately, since the fopen below then fails and supplies the
    // error.
    std::filesystem::create_directories(folder, ignored);
    // One fwrite of the whole line on an append stream: lines of separate events never interleave.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    bool written = false;
    // Copied at once, because later library calls may change errno.
    int error = errno;
    if (file != nullptr) {
        written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
        error = errno;
        // fwrite may only fill the buffer, so a full disk can show up first at fclose. The event
        // counts as written only if both succeed, and an earlier fwrite error is kept over a close
        // error.
        const bool closed = std::fclose(file) == 0;
        if (written && !closed) {
            error = errno;
        }
        written = written && closed;
    }
    if (written) {
        // Success rearms the error message: for the results fail, fail, success, fail, the log
        // gets an error at the first and the fourth.
        _writeFailed = false;
    } else if (!_writeFailed) {
        _writeFailed = true;
        Log::Error("Analytics: cannot write events to " + path + ": " + std::strerror(error));
    }
}

}  // namespace Quindle::Internal::Analytics
