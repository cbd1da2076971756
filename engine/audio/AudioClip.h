#pragma once

#include <string>

#include "engine/audio/WavDecoder.h"
#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

// A sound as content names it: a data asset decoded from one WAV file of the content folder
// (`_file`, a path such as "audio/Tap.wav"). It decodes when the asset database enables it; a file
// that cannot be read or decoded is one error line naming the asset and the file ("Audio: the clip
// 'Tap' has no sound: its file 'audio/Tap.wav' ..."), and leaves the clip empty (IsLoaded() false):
// playing it then does nothing, and the game goes on.
//
// `_volume` (0..1) is the clip's own loudness, so content can balance sounds once, where they are
// made, instead of at every place that plays them.
class AudioClip : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);
    // Serialized fields.
    std::string _file;
    float _volume = 1.0f;

    bool IsLoaded() const { return !_sound.samples.empty(); }
    const DecodedSound& sound() const { return _sound; }
    float DurationSeconds() const { return _sound.DurationSeconds(); }

    // Decodes `_file` again (the enable step does it once); true when there is a sound.
    bool Load();
    // Gives the clip its samples directly (tests, generated sounds).
    void SetSound(DecodedSound sound) { _sound = std::move(sound); }

    // Plays the clip once on the effects group at its own volume, with no source: what a button
    // or an event calls ("asset": "TapSound", "method": "PlayOneShot").
    void PlayOneShot() { Play(this); }
    // The same from code, at `pitch` (playback speed, 0.25..4); a null clip plays nothing, so a
    // component whose sound content left out stays quiet.
    static void Play(const AudioClip* clip, float pitch = 1.0f);

protected:
    void OnEnable() override { Load(); }

private:
    DecodedSound _sound;
};
