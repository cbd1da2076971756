#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"

// A clip in `engine`'s asset database that holds `seconds` of one constant mono sample at `rate`
// frames a second: what tests and benchmarks play when only a sound's length matters.
inline AudioClip& CreateTestClip(Engine& engine, std::string name, float seconds, int rate = 1000) {
    AudioClip& clip = engine.Module<AssetDatabase>().Create<AudioClip>(std::move(name));
    DecodedSound sound;
    sound.sampleRate = rate;
    sound.channels = 1;
    sound.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 100);
    clip.SetSound(std::move(sound));
    return clip;
}
