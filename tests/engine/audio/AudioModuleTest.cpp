/*
 * Plays test clips through AudioModule and reads its voice table back to check timing, fades, gain
 * and slot reuse, with no need to listen to anything. The module tests move time by hand with
 * Advance, while the AudioSource tests let engine frames do it. Play hands out an AudioVoiceId
 * whose index picks a slot in voices(), and IsPlaying tells whether that particular voice still
 * sounds. The remaining tests cover clips that cannot load and the listener's master volume.
 */
#include "engine/audio/AudioModule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Asset.h"
#include "engine/data/Resources.h"

#include "tests/support/TestClips.h"
#include "tests/support/TestEngine.h"

namespace {

// Looping matters as well as the group: a music voice made this way does not run out during a
// test, so it ends only when stopped.
AudioPlay Music() {
    AudioPlay play;
    play.group = AudioGroup::Music;
    play.loop = true;
    return play;
}

// Reads the slot by index alone, without asking whether the id is still current, so use it only
// while that voice holds its slot.
float Fade(const AudioModule& audio, AudioVoiceId id) {
    return audio.voices()[static_cast<std::size_t>(id.index)].fade;
}

TEST(AudioModuleTest, AOneShotEndsAfterItsLengthAtItsPitchAndALoopGoesOn) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& clip = CreateTestClip(engine, "Half", 0.5f);
    AudioPlay fast;
    // At double speed the 0.5 s clip lasts 0.25 s, so it must sound at 0.2 s and be over at 0.3 s.
    fast.pitch = 2.0f;
    AudioPlay looped;
    looped.loop = true;
    const AudioVoiceId plain = audio.Play(clip, {});
    const AudioVoiceId quick = audio.Play(clip, fast);
    const AudioVoiceId loop = audio.Play(clip, looped);

    audio.Advance(0.2f);
    EXPECT_TRUE(audio.IsPlaying(quick));
    audio.Advance(0.1f);  // 0.3 s: the double-speed one has played its 0.5 s
    EXPECT_FALSE(audio.IsPlaying(quick));
    EXPECT_TRUE(audio.IsPlaying(plain));
    audio.Advance(0.25f);
    EXPECT_FALSE(audio.IsPlaying(plain));
    ASSERT_TRUE(audio.IsPlaying(loop));
    // 0.55 s have passed in total, so the loop has wrapped once and stands at 0.55 - 0.5 = 0.05 s.
    EXPECT_NEAR(audio.voices()[static_cast<std::size_t>(loop.index)].positionSeconds, 0.05f, 1e-4f);
    EXPECT_EQ(audio.PlayingCount(), 1);
}

TEST(AudioModuleTest, NewMusicCrossFadesAndTheMusicUnderItComesBackWhenItStops) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& levelMusic = CreateTestClip(engine, "Level", 3.0f);
    AudioClip& chatMusic = CreateTestClip(engine, "Chat", 3.0f);
    const AudioVoiceId level = audio.Play(levelMusic, Music());
    EXPECT_FLOAT_EQ(Fade(audio, level), 1.0f) << "the first music starts at once";

    const AudioVoiceId chat = audio.Play(chatMusic, Music());
    struct Row {
        float seconds;
        float level;
        float chat;
    };
    // Times count from the start of the chat music. The fade is linear and takes one second, with
    // the two values adding up to 1; the last row checks that they then stay put.
    const Row crossFade[] = {{0.0f, 1.0f, 0.0f},
                             {0.25f, 0.75f, 0.25f},
                             {0.75f, 0.25f, 0.75f},
                             {1.0f, 0.0f, 1.0f},
                             {1.5f, 0.0f, 1.0f}};
    float at = 0.0f;
    for (const Row& row : crossFade) {
        SCOPED_TRACE(row.seconds);
        // Rows hold absolute times but Advance takes a step, so 0.25 followed by 0.75 advances by
        // 0.5.
        audio.Advance(row.seconds - at);
        at = row.seconds;
        EXPECT_NEAR(Fade(audio, level), row.level, 1e-4f);
        EXPECT_NEAR(Fade(audio, chat), row.chat, 1e-4f);
    }
    EXPECT_TRUE(audio.IsPlaying(level)) << "music under newer music keeps its place, silent";

    audio.Stop(chat);
    // The way back takes a second too, so half a second leaves both voices at 0.5. The stopped
    // voice still occupies its slot here, which is why its fade can be read.
    audio.Advance(0.5f);
    EXPECT_NEAR(Fade(audio, chat), 0.5f, 1e-4f);
    EXPECT_NEAR(Fade(audio, level), 0.5f, 1e-4f);
    audio.Advance(0.5f);
    EXPECT_FALSE(audio.IsPlaying(chat)) << "a stopped music voice ends once faded out";
    EXPECT_NEAR(Fade(audio, level), 1.0f, 1e-4f);
}

TEST(AudioModuleTest, GainIsVolumeTimesGroupTimesListenerAndZeroWhileUnfocused) {
    struct Row {
        const char* what;
        AudioGroup group;
        float effects;
        float music;
        float listener;
        bool muted;
        float gain;
    };
    // The clip is played at volume 0.5, so the music volume row expects 0.5 * 0.4 = 0.2. In the
    // last row 7 and 2 clamp to 1, leaving 0.5.
    const Row rows[] = {
        {"defaults", AudioGroup::Effects, 1.0f, 1.0f, 1.0f, false, 0.5f},
        {"effects volume", AudioGroup::Effects, 0.5f, 1.0f, 1.0f, false, 0.25f},
        {"music volume leaves effects", AudioGroup::Effects, 1.0f, 0.0f, 1.0f, false, 0.5f},
        {"music volume", AudioGroup::Music, 1.0f, 0.4f, 1.0f, false, 0.2f},
        {"listener", AudioGroup::Music, 1.0f, 1.0f, 0.5f, false, 0.25f},
        {"unfocused", AudioGroup::Effects, 1.0f, 1.0f, 1.0f, true, 0.0f},
        {"out of range clamps", AudioGroup::Effects, 7.0f, -1.0f, 2.0f, false, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh engine for each row keeps volumes and muting from carrying over, and leaves the
        // voice as the sole music, so no cross-fade lowers its gain.
        TestEngine engine;
        AudioModule& audio = engine.Module<AudioModule>();
        AudioPlay play;
        play.group = row.group;
        play.volume = 0.5f;
        const AudioVoiceId id = audio.Play(CreateTestClip(engine, "Clip", 2.0f), play);
        audio.SetGroupVolume(AudioGroup::Effects, row.effects);
        audio.SetGroupVolume(AudioGroup::Music, row.music);
        audio.SetListenerVolume(row.listener);
        audio.SetFocusMuted(row.muted);
        // Checked before and after Advance: the setters must reach a voice that is already playing
        // at once, and the next update must arrive at the same gain.
        EXPECT_FLOAT_EQ(audio.voices()[static_cast<std::size_t>(id.index)].gain, row.gain);
        audio.Advance(0.1f);
        EXPECT_FLOAT_EQ(audio.voices()[static_cast<std::size_t>(id.index)].gain, row.gain);
    }
}

TEST(AudioModuleTest, AFullTableGivesTheOldestOneShotsSlotAndNeverMusic) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& clip = CreateTestClip(engine, "Long", 10.0f);
    // Music goes in first, making it the oldest voice in the table; choosing a victim by age alone
    // would take it.
    const AudioVoiceId music = audio.Play(clip, Music());
    std::vector<AudioVoiceId> shots;
    // Starts at 1 because the music already holds one slot, so the table ends up exactly full.
    for (int i = 1; i < AudioModule::kMaxVoices; ++i) {
        shots.push_back(audio.Play(clip, {}));
    }
    EXPECT_EQ(audio.PlayingCount(), AudioModule::kMaxVoices);
    const AudioVoiceId extra = audio.Play(clip, {});
    EXPECT_TRUE(audio.IsPlaying(extra));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(shots[0])) << "the first one-shot gave its slot";
    EXPECT_TRUE(audio.IsPlaying(shots[1]));
    // The new voice reuses the slot, yet the old id no longer counts as playing: an id stands for
    // one voice and not for whatever its index now holds.
    EXPECT_EQ(extra.index, shots[0].index);
}

TEST(AudioModuleTest, AClipWithNoSoundPlaysNothing) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& empty = engine.Module<AssetDatabase>().Create<AudioClip>("Empty");
    // Play still returns an id for a clip without sound, and that id simply reads as not playing.
    EXPECT_FALSE(audio.IsPlaying(audio.Play(empty, {})));
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST(AudioClipTest, AFileThatIsNoSoundIsOneErrorNamingTheClipAndTheFile) {
    struct Row {
        const char* file;
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {"", {"Audio: the clip 'Bad' has no sound: its _file names no sound file"}},
        {"audio/Missing.wav",
         {"Audio: the clip 'Bad' has no sound: its file 'audio/Missing.wav' is not in the content folder"}},
        {"audio/NotASound.wav",
         {"Audio: the clip 'Bad' has no sound: its file 'audio/NotASound.wav' is not a WAVE file (no "
          "RIFF/WAVE "
          "header)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        TestEngine engine;
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR);
        AudioClip& clip = engine.Module<AssetDatabase>().Create<AudioClip>("Bad");
        clip._file = row.file;
        EXPECT_FALSE(clip.Load());
        EXPECT_FALSE(clip.IsLoaded());
        // Comparing the whole list also proves that asking IsLoaded after the failed Load adds no
        // second error.
        EXPECT_EQ(engine.Errors(), row.errors);
    }
}

TEST(AudioSourceTest, TheMainSoundStopsWithTheSourceAndItsOneShotsPlayOut) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& clip = CreateTestClip(engine, "Clip", 1.0f);
    GameObject& object = engine.Create("Speaker");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(&clip);
    // A looping main sound would not end by itself, so the count can drop from 2 to 1 only because
    // the source was destroyed.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 2);

    engine.Destroy(object);
    engine.StepFrames(1);
    EXPECT_EQ(audio.PlayingCount(), 1) << "the one-shot goes on";
    engine.StepFrames(60);
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST(AudioSourceTest, PlayOnAwakePlaysAtEachEnableAndADisabledSourcePlaysNothing) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    AudioClip& clip = CreateTestClip(engine, "Clip", 1.0f);
    GameObject& object = engine.Create("Music");
    // Inactive while it is being set up, so that clip, group and play-on-awake are in place before
    // the first enable.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.SetGroup(AudioGroup::Music);
    source.SetPlayOnAwake(true);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_EQ(audio.PlayingCount(), 0);

    object.SetActive(true);
    ASSERT_TRUE(source.IsPlaying());
    // The first sound in a new engine lands in slot 0, since the two calls made while inactive
    // took none.
    EXPECT_EQ(audio.voices()[0].play.group, AudioGroup::Music);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "shown again, it sounds again";
}

TEST(AudioListenerTest, TheEnabledListenerSetsTheMasterVolume) {
    TestEngine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    auto& listener = engine.Create("Camera").AddComponent<AudioListener>();
    listener.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.25f);
    // Without an enabled listener the master volume goes back to full and does not keep the last
    // 0.25.
    listener.SetEnabled(false);
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
}

}  // namespace
