/*
 * Serves every time query from the TimeState of the engine that is current at the moment of the
 * call, so nothing read here outlives a change of engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace {

TimeState& State() {
    static TimeState idle;  // no engine: time stands still at zero
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->time() : idle;
}

}  // namespace

float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0: SetTimeScale(-0.5f) stops game time instead of running it
    // backwards.
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
