#pragma once

#include <cstdint>

class Engine;

// Runs the engine without a window: a fixed step per frame (1/60 s unless told), so a run is the
// same for the same seed. One frame per Step call, like any other front end.
struct HeadlessOptions {
    std::int64_t frames = 600;
    float stepSeconds = 1.0f / 60.0f;
};

struct HeadlessSummary {
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};

HeadlessSummary RunHeadless(Engine& engine, const HeadlessOptions& options);
