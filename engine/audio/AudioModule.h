#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/EngineModule.h"
#include "engine/core/ObjectId.h"
#include "engine/data/EnumNames.h"

class AudioClip;
class Engine;

// The two mixer groups, each with its own volume in the settings.
enum class AudioGroup : unsigned char { Effects, Music };
PACTUM_ENUM_NAMES(AudioGroup, "AudioGroup", Effects, Music);

// How a sound is to be played.
struct AudioPlay {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 is an octave up; clamped to 0.25..4
    bool loop = false;
    ObjectId owner;  // the source whose main voice this is (none for one-shots)
};

// One sound playing now, as the mixer sees it. A slot is free while `clip` is null; `serial`
// changes every time the slot starts a sound, so a mixer can tell a new sound from the one it is
// already playing.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    std::uint32_t serial = 0;
    AudioPlay play;
    float positionSeconds = 0.0f;  // where in the clip the sound is, at its pitch
    float fade = 1.0f;             // music cross-fade, 0..1
    bool stopping = false;         // fading out; the slot frees at fade 0
    float gain = 0.0f;             // what reaches the speaker: volume x fade x group x listener x focus
};

// A played sound, to stop it or change it later. Reads as not playing once the sound ended, or
// its slot went to another sound.
struct AudioVoiceId {
    int index = -1;
    std::uint32_t serial = 0;
};

// The sounds of one engine (`engine.Module<AudioModule>()`): a fixed table of voices, their music
// cross-fades, the volumes of the two groups, the listener's volume and the mute while the game is
// not in front. It runs in the render step (sound goes out with the picture): it advances every
// voice by the frame's unscaled time (a paused game's music keeps playing), frees the sounds
// that ended and works out each voice's gain. Then a front end's mixer, made after it, reads
// voices() and plays them; with no mixer the table still runs, so tests see what would be heard.
//
// Music: the newest music voice that is not stopping is heard; older music voices fade to silence
// but keep their place, so when the newest stops (a dialogue ends) the one under it fades back in.
// A stopped music voice fades out over kCrossFadeSeconds; a stopped effect ends at once.
//
// Voices are kMaxVoices; when all are taken, a new sound takes the slot of the effect one-shot
// that has played longest (music and a source's main voice are never taken).
class AudioModule : public EngineModule {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kCrossFadeSeconds = 1.0f;

    explicit AudioModule(Engine& engine) : _engine(engine) {}
    static AudioModule& Current();

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Render); }
    void RunFrameStep(FrameStep step) override;

    // Starts `clip` (nothing when it has no sound; the returned id then reads as not playing).
    AudioVoiceId Play(const AudioClip& clip, const AudioPlay& play);
    void Stop(AudioVoiceId voice);
    bool IsPlaying(AudioVoiceId voice) const { return Find(voice) != nullptr; }
    void SetVolume(AudioVoiceId voice, float volume);
    void SetPitch(AudioVoiceId voice, float pitch);
    void StopAll();

    // 0..1 each; what the settings' sliders set.
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return _groupVolume[static_cast<int>(group)]; }
    // The listener's master volume (0..1); 1 when the scene has none.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return _listenerVolume; }
    // While muted (the window lost focus, the page is hidden) every gain is 0; voices keep going.
    void SetFocusMuted(bool muted);
    bool IsFocusMuted() const { return _focusMuted; }

    // Advances every voice by `seconds` and works out the gains (the render step's work).
    void Advance(float seconds);

    std::span<const AudioVoice> voices() const { return _voices; }
    int PlayingCount() const;

private:
    AudioVoice* Find(AudioVoiceId voice);
    const AudioVoice* Find(AudioVoiceId voice) const;
    int FreeSlot() const;
    void UpdateGains();

    Engine& _engine;
    std::array<AudioVoice, kMaxVoices> _voices{};
    std::array<std::uint32_t, kMaxVoices>
        _started{};  // start order, to find the newest music and oldest effect
    std::uint32_t _nextSerial = 1;
    std::uint32_t _nextStart = 1;
    std::array<float, 2> _groupVolume{1.0f, 1.0f};
    float _listenerVolume = 1.0f;
    bool _focusMuted = false;
};
