#pragma once

#include <cstdint>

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
