#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"

#include "audio/OpenAlMixer.h"
#include "bench/AllocCounter.h"
#include "tests/support/TestClips.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// OpenAL Soft writes what it mixes to /dev/null, so the mixer makes every call it makes on a
// device (set before OpenAL first reads its configuration, once per process).
void UseWaveWriter() {
    static const bool set = [] {
        const std::filesystem::path conf =
            std::filesystem::temp_directory_path() / "pactum-bench-alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = /dev/null\n";
        return ::setenv("ALSOFT_CONF", conf.c_str(), 1) == 0;
    }();
    benchmark::DoNotOptimize(set);
}

// The audio work of one frame on the main thread with 16 voices: two music loops cross-fading (a
// gain change every frame), 13 looping effects and the ring's blip whose pitch follows the fill
// (a pitch change every frame). Each iteration advances the voices and tells OpenAL what changed,
// which is what the render step's audio costs.
void BM_AudioFrameSixteenVoices(benchmark::State& state) {
    UseWaveWriter();
    Engine engine;
    engine.Logger().SetEcho(false);
    AudioModule& audio = engine.Module<AudioModule>();
    OpenAlMixer& mixer = engine.Module<OpenAlMixer>();
    if (!mixer.Open()) {
        state.SkipWithError("no OpenAL device, not even the wave writer");
        return;
    }
    AudioClip& music = CreateTestClip(engine, "Music", 4.0f, 22050);
    AudioClip& effect = CreateTestClip(engine, "Effect", 0.5f, 22050);
    AudioPlay loopMusic;
    loopMusic.group = AudioGroup::Music;
    loopMusic.loop = true;
    audio.Play(music, loopMusic);
    AudioPlay loopEffect;
    loopEffect.loop = true;
    for (int i = 0; i < 13; ++i) {
        audio.Play(effect, loopEffect);
    }
    const AudioVoiceId ring = audio.Play(effect, loopEffect);
    audio.Play(music, loopMusic);  // the second music fades in over the first
    mixer.Sync();
    float fill = 0.0f;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        fill = fill >= 1.0f ? 0.0f : fill + 0.01f;
        audio.SetPitch(ring, 1.0f + fill);
        audio.Advance(kFrame);
        mixer.Sync();
    }
    state.counters["voices"] = audio.PlayingCount();
}
BENCHMARK(BM_AudioFrameSixteenVoices);

}  // namespace
