#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

class Engine;

// Where haptic feedback goes: the device's vibration motor on phones. The desktop and headless
// builds use RecordingHapticsBackend.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // One short pulse; intensity and sharpness run from 0 to 1.
    virtual void PlayTransient(float intensity, float sharpness) = 0;
    // The platform's "success" pattern.
    virtual void PlaySuccess() = 0;
};

// Keeps every haptic it is asked to play (for tests) and logs it as an Info line.
class RecordingHapticsBackend : public HapticsBackend {
public:
    struct Played {
        enum class Kind { Transient, Success };
        Kind kind;
        float intensity = 0.0f;
        float sharpness = 0.0f;
    };

    void PlayTransient(float intensity, float sharpness) override;
    void PlaySuccess() override;
    const std::vector<Played>& played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<Played> _played;
};

// For a device with no vibration motor (a desktop): drops every haptic and says once, at the first
// one, that there is nothing to feel.
class AbsentHapticsBackend : public HapticsBackend {
public:
    void PlayTransient(float intensity, float sharpness) override;
    void PlaySuccess() override;

private:
    void SayOnce();
    bool _said = false;
};

// A vibration pattern for devices that only switch their motor on and off (the browser's
// Vibration API): milliseconds on, off, on... A stronger pulse is longer (10 ms at intensity 0 to
// 50 ms at 1); a sharp one (sharpness 0.5 and above) is one crisp burst, a soft one the same time
// on split in two around a gap that widens as the pulse softens (up to 20 ms), which reads as a
// duller buzz. Intensity and sharpness are clamped to 0..1.
std::vector<int> VibrationPattern(float intensity, float sharpness);
// The success pattern on such a device: two firm taps.
std::vector<int> SuccessVibrationPattern();

// The haptics package of one engine: a global switch and the two kinds of feedback the game
// plays. While the switch is off nothing reaches the backend. Intensity and sharpness are clamped
// to 0..1.
class Haptics : public EngineModule {
public:
    explicit Haptics(Engine& engine);

    static Haptics& Current();
    static void SetHapticsActive(bool active) { Current()._active = active; }
    static bool HapticsActive() { return Current()._active; }
    static void PlayTransient(float intensity, float sharpness);
    static void PlaySuccess();

    // Replaces the backend (a phone front end installs the device's); null restores the recorder.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& backend() { return *_backend; }
    // The recorder when it is the backend, else null.
    RecordingHapticsBackend* recorder() { return dynamic_cast<RecordingHapticsBackend*>(_backend.get()); }

private:
    std::unique_ptr<HapticsBackend> _backend;
    bool _active = true;
};
