/*
 * Keeps a fixed table of playing sounds and works out how loud each one is. Play fills a slot and
 * returns its index with a serial, and later calls must present both to reach the sound. Advance
 * moves fades and positions once per render step and frees finished slots. Calls that change a
 * volume, a fade or the mute end in UpdateGains, so the gains are right even between frames.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace {

// Brings a volume into 0..1; NaN and infinities become 0, so a bad number is silent instead of
// spreading through the gain product.
float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// A non-finite pitch falls back to normal speed. The lower bound of 0.25 also keeps positions
// moving forward, so a sound that does not loop reaches its end.
float Pitch(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.25f, 4.0f) : 1.0f;
}

}  // namespace

AudioModule& AudioModule::Current() {
    return Engine::Current()->Module<AudioModule>();
}

// The step is not checked because FrameSteps asks for Render alone.
void AudioModule::RunFrameStep(FrameStep) {
    Advance(_engine.time().unscaledDeltaTime);
}

AudioVoiceId AudioModule::Play(const AudioClip& clip, const AudioPlay& play) {
    if (!clip.IsLoaded()) {
        return {};
    }
    const int slot = FreeSlot();
    if (slot < 0) {
        return {};
    }
    AudioVoice& voice = _voices[static_cast<std::size_t>(slot)];
    bool musicHeard = false;
    // Music fading out after Stop counts as heard too, so replacing a track gives a cross-fade.
    // Music already at fade 0 does not count.
    if (play.group == AudioGroup::Music) {
        for (const AudioVoice& other : _voices) {
            musicHeard = musicHeard || (other.clip != nullptr && other.play.group == AudioGroup::Music &&
                                        other.fade > 0.0f);
        }
    }
    voice = {};
    voice.clip = &clip;
    // A new serial makes ids from the slot's earlier sounds stale, which matters when a one-shot
    // is pushed out while someone still holds its id.
    voice.serial = _nextSerial++;
    voice.play = play;
    voice.play.volume = Unit(play.volume);
    voice.play.pitch = Pitch(play.pitch);
    // Music that comes in over other music fades in; the first music of the game starts at once.
    voice.fade = musicHeard ? 0.0f : 1.0f;
    _started[static_cast<std::size_t>(slot)] = _nextStart++;
    UpdateGains();
    return {slot, voice.serial};
}

void AudioModule::Stop(AudioVoiceId id) {
    AudioVoice* voice = Find(id);
    if (voice == nullptr) {
        return;
    }
    // Audible music keeps its slot until Advance has faded it to 0, and its id reads as playing
    // until then. Music already at fade 0 has nothing to fade and is freed at once.
    if (voice->play.group == AudioGroup::Music && voice->fade > 0.0f) {
        voice->stopping = true;
        voice->play.owner = {};
    } else {
        *voice = {};
    }
    UpdateGains();
}

// Cuts music too, with no fade. Cleared voices have gain 0, so UpdateGains is not needed.
void AudioModule::StopAll() {
    for (AudioVoice& voice : _voices) {
        voice = {};
    }
}

void AudioModule::SetVolume(AudioVoiceId id, float volume) {
    if (AudioVoice* voice = Find(id)) {
        voice->play.volume = Unit(volume);
        UpdateGains();
    }
}

void AudioModule::SetPitch(AudioVoiceId id, float pitch) {
    if (AudioVoice* voice = Find(id)) {
        voice->play.pitch = Pitch(pitch);
    }
}

void AudioModule::SetGroupVolume(AudioGroup group, float volume) {
    _groupVolume[static_cast<int>(group)] = Unit(volume);
    UpdateGains();
}

void AudioModule::SetListenerVolume(float volume) {
    _listenerVolume = Unit(volume);
    UpdateGains();
}

void AudioModule::SetFocusMuted(bool muted) {
    _focusMuted = muted;
    UpdateGains();
}

void AudioModule::Advance(float seconds) {
    // Negative or non-finite time counts as 0, so positions and fades cannot run backwards.
    seconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    // The music heard is the newest one not stopping.
    int newestMusic = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const AudioVoice& voice = _voices[static_cast<std::size_t>(i)];
        if (voice.clip != nullptr && voice.play.group == AudioGroup::Music && !voice.stopping &&
            (newestMusic < 0 ||
             _started[static_cast<std::size_t>(i)] > _started[static_cast<std::size_t>(newestMusic)])) {
            newestMusic = i;
        }
    }
    // With a one-second cross-fade, a 0.25 s frame moves each fade by 0.25, so music starting at 0
    // is at full level after four such frames.
    const float fadeStep = seconds / kCrossFadeSeconds;
    for (int i = 0; i < kMaxVoices; ++i) {
        AudioVoice& voice = _voices[static_cast<std::size_t>(i)];
        if (voice.clip == nullptr) {
            continue;
        }
        if (voice.play.group == AudioGroup::Music) {
            // Only the newest music rises; the rest sink to 0. Without the stopping flag they stay
            // in the table at 0 and their positions still advance, ready to rise again.
            const float target = i == newestMusic ? 1.0f : 0.0f;
            voice.fade = target > voice.fade ? std::min(target, voice.fade + fadeStep)
                                             : std::max(target, voice.fade - fadeStep);
            if (voice.stopping && voice.fade <= 0.0f) {
                voice = {};
                continue;
            }
        }
        const float duration = voice.clip->DurationSeconds();
        voice.positionSeconds += seconds * voice.play.pitch;
        if (voice.positionSeconds >= duration) {
            // A clip with no length is freed even when it loops, which also keeps zero out of the
            // fmod below.
            if (!voice.play.loop || duration <= 0.0f) {
                voice = {};
                continue;
            }
            // Keeps the overshoot so loops stay in time: in a 2 s clip, 2.15 s becomes 0.15 s.
            // fmod also copes with a step longer than the whole clip.
            voice.positionSeconds = std::fmod(voice.positionSeconds, duration);
        }
    }
    UpdateGains();
}

// The factors multiply: volume 0.5, fade 1, group 0.8 and listener 0.5 give 0.2.
void AudioModule::UpdateGains() {
    for (AudioVoice& voice : _voices) {
        voice.gain = voice.clip == nullptr || _focusMuted
                         ? 0.0f
                         : voice.play.volume * voice.fade * GroupVolume(voice.play.group) * _listenerVolume;
    }
}

int AudioModule::PlayingCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const AudioVoice& voice) { return voice.clip != nullptr; }));
}

AudioVoice* AudioModule::Find(AudioVoiceId id) {
    // Shares the const lookup; the cast is allowed because this object is not const here.
    return const_cast<AudioVoice*>(static_cast<const AudioModule&>(*this).Find(id));
}

const AudioVoice* AudioModule::Find(AudioVoiceId id) const {
    if (id.index < 0 || id.index >= kMaxVoices) {
        return nullptr;
    }
    const AudioVoice& voice = _voices[static_cast<std::size_t>(id.index)];
    // The serial must match as well as the slot: an id with serial 7 finds nothing once the slot
    // holds serial 12.
    return voice.clip != nullptr && voice.serial == id.serial ? &voice : nullptr;
}

// Returns the first free slot, else the longest-playing effect without an owner, else -1, and then
// Play starts nothing.
int AudioModule::FreeSlot() const {
    int oldestEffect = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const AudioVoice& voice = _voices[static_cast<std::size_t>(i)];
        if (voice.clip == nullptr) {
            return i;
        }
        if (voice.play.group == AudioGroup::Effects && voice.play.owner.IsNone() &&
            (oldestEffect < 0 ||
             _started[static_cast<std::size_t>(i)] < _started[static_cast<std::size_t>(oldestEffect)])) {
            oldestEffect = i;
        }
    }
    return oldestEffect;
}
