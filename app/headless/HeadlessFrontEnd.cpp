/*
 * Steps the engine in a plain loop with no pacing between frames, then reports engine time beside
 * wall-clock time.
 */
#include "app/headless/HeadlessFrontEnd.h"

#include <chrono>

#include "engine/core/Engine.h"

HeadlessSummary RunHeadless(Engine& engine, const HeadlessOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < options.frames; ++i) {
        engine.Step(options.stepSeconds);
    }
    HeadlessSummary summary;
    // These totals are the engine's own, not counted by this loop.
    summary.frames = engine.time().frameCount;
    summary.simulatedSeconds = engine.time().unscaledTime;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}
