/*
 * Formats each analytics event as one line of text, which Record logs and then adds to the list
 * returned by events(). An optional score or value adds its suffix only when present.
 */
#include "engine/services/AnalyticsSink.h"

#include <cstdio>

#include "engine/core/Log.h"

void RecordingAnalyticsSink::ProgressionEvent(Progression status, std::string_view name,
                                              std::optional<int> score) {
    // Indexed by the enum's value, so the order must match Progression: Start 0, Complete 1, Fail
    // 2.
    static constexpr const char* kStatus[] = {"start", "complete", "fail"};
    std::string event =
        std::string("progression ") + kStatus[static_cast<int>(status)] + " " + std::string(name);
    if (score) {
        event += " score " + std::to_string(*score);
    }
    Record(std::move(event));
}

void RecordingAnalyticsSink::DesignEvent(std::string_view name, std::optional<float> value) {
    std::string event = "design " + std::string(name);
    if (value) {
        char text[32];
        // %g drops trailing zeros: 3 reads "3", where std::to_string would give "3.000000".
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(*value));
        event += std::string(" value ") + text;
    }
    Record(std::move(event));
}

void RecordingAnalyticsSink::Record(std::string event) {
    Log::Info("Analytics: " + event);
    _events.push_back(std::move(event));
}
