#include "engine/services/Haptics.h"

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

Haptics::Haptics(Engine&) : _backend(std::make_unique<RecordingHapticsBackend>()) {}

Haptics& Haptics::Current() {
    return Engine::Current()->Module<Haptics>();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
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
