/*
 * Drives one main sound and loose one-shots through AudioModule. The main sound is held by the id
 * in _voice, which Stop, SetVolume and SetPitch use to reach it; one-shot ids are dropped, so
 * those calls leave one-shots alone. Enabling may start the main sound and disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

// A copy (Instantiate) has its own sounds: it does not take over the original's.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _group(other._group),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake) {}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    AudioModule& audio = AudioModule::Current();
    // Stopping comes before the checks, so Play without a clip, or on an inactive source, still
    // ends the earlier sound.
    audio.Stop(_voice);
    _voice = {};
    if (_clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    AudioPlay play;
    play.group = _group;
    // Source volume 0.5 and clip volume 0.8 play at 0.4. SetVolume repeats this product, so the
    // two must stay alike.
    play.volume = _volume * _clip->_volume;
    play.pitch = _pitch;
    play.loop = _loop;
    // The owner marks this as a main voice, which FreeSlot does not take for another sound.
    play.owner = Id();
    _voice = audio.Play(*_clip, play);
}

void AudioSource::Stop() {
    AudioModule::Current().Stop(_voice);
    // Forgetting the id makes IsPlaying false at once, even while stopped music is still fading
    // out.
    _voice = {};
}

bool AudioSource::IsPlaying() const {
    return AudioModule::Current().IsPlaying(_voice);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_clip != nullptr) {
        AudioModule::Current().SetVolume(_voice, _volume * _clip->_volume);
    }
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.25f, 4.0f);
    AudioModule::Current().SetPitch(_voice, _pitch);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale, float pitch) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // No owner is set, so a full table may give this voice's slot to a newer sound.
    AudioPlay play;
    play.group = _group;
    play.volume = _volume * volumeScale * clip._volume;
    play.pitch = pitch;
    AudioModule::Current().Play(clip, play);
}

void AudioSource::PlayOneShotNamed(const std::string& clipName) {
    const AudioClip* clip = AssetDatabase::Current().Find<AudioClip>(clipName);
    if (clip == nullptr) {
        Log::Error("Audio: there is no clip named '" + clipName + "' to play", this);
        return;
    }
    PlayOneShot(*clip);
}

// PlayOneShotNamed is registered as "PlayOneShot", because content can give a clip's name but not
// the reference the other method takes.
void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.PACTUM_FIELD(_clip)
        .PACTUM_FIELD(_group)
        .PACTUM_FIELD(_volume)
        .PACTUM_FIELD(_pitch)
        .PACTUM_FIELD(_loop)
        .PACTUM_FIELD(_playOnAwake)
        .PACTUM_METHOD(Play)
        .PACTUM_METHOD(Stop)
        .PACTUM_METHOD(SetVolume)
        .PACTUM_METHOD(SetPitch)
        .template Method<&AudioSource::PlayOneShotNamed>("PlayOneShot");
}
