/*
 * Routes haptic requests from game code to a replaceable backend. The static play calls look up
 * the current engine's module, check its switch and pass the values on through Clamp01; the
 * backends here either record and log the request or drop it. The pattern functions stand apart,
 * turning a pulse into motor timings without touching any state.
 */
#include "engine/services/Haptics.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void RecordingHapticsBackend::PlayTransient(float intensity, float sharpness) {
    _played.push_back({Played::Kind::Transient, intensity, sharpness});
    Log::Info("Haptics: transient pulse, intensity " + Number(intensity) + ", sharpness " +
              Number(sharpness));
}

void RecordingHapticsBackend::PlaySuccess() {
    _played.push_back({Played::Kind::Success});
    Log::Info("Haptics: success pattern");
}

void AbsentHapticsBackend::PlayTransient(float, float) {
    SayOnce();
}

void AbsentHapticsBackend::PlaySuccess() {
    SayOnce();
}

void AbsentHapticsBackend::SayOnce() {
    if (!_said) {
        _said = true;
        Log::Info("Haptics: this device has no vibration; haptic feedback is not felt here");
    }
}

std::vector<int> VibrationPattern(float intensity, float sharpness) {
    // std::clamp lets NaN through and lround has no defined result for it, so non-finite input
    // counts as 0, even positive infinity.
    intensity = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
    sharpness = std::isfinite(sharpness) ? std::clamp(sharpness, 0.0f, 1.0f) : 0.0f;
    const int on = static_cast<int>(std::lround(10.0f + 40.0f * intensity));
    if (sharpness >= 0.5f) {
        return {on};
    }
    const int gap = static_cast<int>(std::lround(20.0f * (1.0f - 2.0f * sharpness)));
    // Subtracting the first half keeps an odd total whole: 31 ms becomes 15 and 16. Sharpness 0.49
    // rounds the gap to 0, so it is raised to 1 ms.
    return {on / 2, std::max(1, gap), on - on / 2};
}

std::vector<int> SuccessVibrationPattern() {
    return {30, 60, 30};
}

Haptics::Haptics(Engine&) : _backend(std::make_unique<RecordingHapticsBackend>()) {}

Haptics& Haptics::Current() {
    return Engine::Current()->Module<Haptics>();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Keeps _backend non-null, which the play calls rely on when they dereference it unchecked.
    _backend = backend != nullptr ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    Haptics& haptics = Current();
    if (haptics._active) {
        haptics._backend->PlayTransient(Clamp01(intensity), Clamp01(sharpness));
    }
}

void Haptics::PlaySuccess() {
    Haptics& haptics = Current();
    if (haptics._active) {
        haptics._backend->PlaySuccess();
    }
}
