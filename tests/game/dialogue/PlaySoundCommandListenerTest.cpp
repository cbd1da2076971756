/*
 * Gives play_sound commands to a PlaySoundCommandListener and checks the first audio voice and the
 * error log. Each row runs in an engine of its own, so no playing clip or logged error reaches the
 * next row.
 */
#include "game/dialogue/PlaySoundCommandListener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/Asset.h"

#include "tests/support/TestClips.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(PlaySoundCommandListenerTest, PlaysTheClipByItsNameWithOrWithoutItsEnding) {
    struct Row {
        std::vector<std::string> words;
        const char* played;  // null: nothing plays
        std::vector<std::string> errors;
    };
    // Only SealSound and Gong exist. Seal is found by adding Sound, while the full name SealSound
    // and the plain Gong match as they stand; a name that fits neither way plays nothing and logs
    // one error.
    const Row rows[] = {
        {{"Seal"}, "SealSound", {}},
        {{"SealSound"}, "SealSound", {}},
        {{"Gong"}, "Gong", {}},
        {{"Trumpet"}, nullptr, {"play_sound: there is no sound named 'Trumpet'"}},
        {{}, nullptr, {"play_sound: the command names no sound"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words.empty() ? "no words" : row.words[0]);
        TestEngine engine;
        for (const char* name : {"SealSound", "Gong"}) {
            CreateTestClip(engine, name, 0.5f);
        }
        auto& listener = engine.Create("Commands").AddComponent<PlaySoundCommandListener>();
        listener.PerformCommand(row.words);
        const AudioVoice& voice = engine.Module<AudioModule>().voices()[0];
        EXPECT_EQ(voice.clip != nullptr ? voice.clip->Name() : "", row.played != nullptr ? row.played : "");
        EXPECT_EQ(engine.Errors(), row.errors);
    }
}

}  // namespace
