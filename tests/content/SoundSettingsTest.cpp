#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/data/Asset.h"
#include "engine/data/SavePrefs.h"
#include "engine/data/SavedStores.h"

#include "tests/content/GameOnPhone.h"

namespace {

// The settings panel of the real game, tapped as a player would: each tap on a volume row steps
// it from full to half to off and back, the row says so, the mixer follows and the step is saved.
TEST(SoundSettingsTest, TappingAVolumeRowStepsItSavesItAndTheMixerFollows) {
    GameOnPhone game;
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    ASSERT_TRUE(game.PlayOpening());
    ASSERT_TRUE(driver.Tap("Settings Button"));
    ASSERT_TRUE(driver.StepUntil([&] { return screen.IsShown("Settings/Close"); }, 120, "the settings"));
    EXPECT_EQ(screen.TextOf("Settings/Music/Label"), "Music 100%");
    EXPECT_EQ(screen.TextOf("Settings/Sounds/Label"), "Sounds 100%");

    AudioModule& audio = game.engine.Module<AudioModule>();
    struct Row {
        const char* row;
        std::string shows;
        AudioGroup group;
        float volume;
    };
    const Row taps[] = {
        {"Settings/Music", "Music 50%", AudioGroup::Music, 0.5f},
        {"Settings/Music", "Music 0%", AudioGroup::Music, 0.0f},
        {"Settings/Sounds", "Sounds 50%", AudioGroup::Effects, 0.5f},
        {"Settings/Music", "Music 100%", AudioGroup::Music, 1.0f},
    };
    for (const Row& tap : taps) {
        SCOPED_TRACE(tap.shows);
        ASSERT_TRUE(driver.Tap(tap.row));
        driver.Step();
        EXPECT_EQ(screen.TextOf(std::string(tap.row) + "/Label"), tap.shows);
        EXPECT_FLOAT_EQ(audio.GroupVolume(tap.group), tap.volume);
    }
    EXPECT_EQ(SavePrefs::GetInt("PREFS_EffectsVolume", -1), 50);
    EXPECT_EQ(SavePrefs::GetInt("PREFS_MusicVolume", -1), 100);
    EXPECT_TRUE(game.engine.Errors().empty()) << game.engine.Errors().front();
}

}  // namespace
