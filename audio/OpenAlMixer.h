#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioModule.h"
#include "engine/core/EngineModule.h"

class AudioClip;
class Engine;

// The front ends' mixer: plays the engine's AudioModule voices through OpenAL. One OpenAL source
// per voice slot, one buffer per clip (uploaded the first time the clip plays, kept for the run).
//
// It runs in the render step, after the AudioModule (it makes that module first), and only tells
// OpenAL what changed since the last frame: a slot that started a new sound, a sound that ended, a
// gain or a pitch that moved. The mixing itself happens on OpenAL's own thread, so a frame never
// waits for sound.
//
// Open() opens the default device. With no device (no sound card, a server that refuses) it logs
// one info line and the game plays silent; nothing else changes. The browser front end opens it at
// the first touch, because browsers start audio only after a gesture.
class OpenAlMixer : public EngineModule {
public:
    explicit OpenAlMixer(Engine& engine);
    ~OpenAlMixer() override;

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Render); }
    void RunFrameStep(FrameStep step) override;

    // True when a device is open (also when it was already).
    bool Open();
    void Close();
    bool IsOpen() const { return _context != nullptr; }

    // Makes the mixer's OpenAL calls for the current voices (the render step's work).
    void Sync();

private:
    struct Slot {
        unsigned source = 0;
        std::uint32_t serial = 0;  // the voice it plays, 0 when silent
        float gain = -1.0f;
        float pitch = -1.0f;
    };

    unsigned Buffer(const AudioClip& clip);

    AudioModule& _audio;
    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    bool _failed = false;
    std::array<Slot, AudioModule::kMaxVoices> _slots{};
    std::unordered_map<const AudioClip*, unsigned> _buffers;
};
