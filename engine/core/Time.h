#pragma once

#include <cstdint>

// One clock for everything timed: routine waits, tweens and sequences, camera blends, animator
// states. Each reads the engine's time (game time, or unscaled time where it says so) and follows
// one rule: a thing of `seconds` that starts at time `start` (the time of the frame it starts in,
// whatever step of the frame that is) is over in the first frame whose time reaches
// TimedEnd(start, seconds). Frame times are sums of float steps, so 0.5 s at 1/60 s may land a few
// ulps short of 0.5 on frame 30 and must still end there; hence the tolerance, far below any frame
// time and far above the rounding of a long session's sums.
struct ClockRule {
    static constexpr double kTolerance = 1e-5;  // seconds

    static constexpr double TimedEnd(double start, double seconds) { return start + seconds - kTolerance; }
    static constexpr bool IsOver(double now, double start, double seconds) {
        return now >= TimedEnd(start, seconds);
    }
    // The same rule for a span measured from its own start (a place on a sequence's timeline).
    static constexpr bool HasElapsed(float elapsed, float seconds) {
        return elapsed >= seconds - static_cast<float>(kTolerance);
    }
};

// One reading of a time base, game or unscaled, for what advances by it.
struct ClockReading {
    double time = 0.0;       // seconds
    float deltaTime = 0.0f;  // seconds since the previous frame
};

// Frame time of the current engine. Everything is in seconds. `time` and `deltaTime` are game
// time (scaled by timeScale); the unscaled values follow the front end's clock. Times are kept in
// double so that long sessions and many small steps do not drift; read as float like the game's.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;

    ClockReading Reading(bool unscaled) const {
        return unscaled ? ClockReading{unscaledTime, unscaledDeltaTime} : ClockReading{time, deltaTime};
    }
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};
