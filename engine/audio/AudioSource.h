#pragma once

#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class AudioClip;

// Plays clips on one mixer group: a main sound (`_clip`: Play, Stop, looped when `_loop`) and any
// number of one-shots over it. Scene events call Play, Stop, PlayOneShot (a clip by its asset
// name), SetVolume and SetPitch; dialogue commands reach it through the game's listeners.
//
// The main sound stops when the source is disabled or destroyed (music then fades out, so a scene
// that unloads leaves with a cross-fade); one-shots play to their end even when the source goes
// (a button that leaves the scene still clicks). `_playOnAwake` starts the main sound each time the
// source becomes active and enabled: how a scene's music begins, and how an indicator that is shown
// and hidden (a typing bubble) sounds only while it shows.
//
// `_volume` (0..1) scales the main sound and every one-shot; `_pitch` (0.25..4) is the main
// sound's speed. Changing either reaches the sound already playing.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const AudioClip* clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    AudioGroup group() const { return _group; }
    void SetGroup(AudioGroup group) { _group = group; }
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the main sound from its beginning (a sound already playing starts again).
    void Play();
    void Stop();
    bool IsPlaying() const;

    // Plays `clip` once over the main sound, at volume x `volumeScale` x the clip's own volume and
    // at `pitch`. Does nothing while the source is not active and enabled.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f, float pitch = 1.0f);
    // The scene-event form: the clip by its asset name (an unknown name is an error line).
    void PlayOneShotNamed(const std::string& clipName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const AudioClip* _clip = nullptr;
    AudioGroup _group = AudioGroup::Effects;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;

    AudioVoiceId _voice;
};
