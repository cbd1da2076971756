#pragma once

// engine/audio: sound as data. AudioClip (a sound file of the content folder, decoded once),
// AudioSource (a component that plays clips on a mixer group), AudioListener (where the game is
// heard from, with its master volume) and AudioModule (the voices playing now, their fades, the
// group volumes and the focus mute). Depends on engine/core and engine/data only. Nothing here
// makes a sound: a front end's mixer (audio/, over OpenAL) reads the voices every frame and plays
// them, so the engine builds, runs and tests the same with no sound device.

class AudioClip;
class AudioSource;
class AudioListener;
class AudioModule;
struct AudioVoice;
struct DecodedSound;
enum class AudioGroup : unsigned char;
