#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/Bounds.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/content/ScreenTour.h"
#include "tests/support/TestEngine.h"

// The real game on a fresh engine, played with the driver's finger (a wait that gives up fails the
// test), on a phone's screen (the default is the engine's own 1080 x 1920 with no insets). Boot is
// requested at once, or once the caller has prepared the loaded content (startNow false).
struct GameOnPhone {
    explicit GameOnPhone(const PhoneScreen& phone = {}, bool startNow = true);
    void Start();
    // Level one with its counter at 0/3, then its opening dialogue answered to the end.
    bool ReachLevelOne();
    bool PlayOpening();

    TestEngine engine;
    PlayerDriver driver;
    ChatReader chat;
};

// The answers that lead through level one: its opening dialogue, then each character's way to a
// signed contract, in the order the player walks to them.
struct CharacterWay {
    std::string name;
    std::vector<std::string> answers;
};
const std::vector<std::string>& OpeningAnswers();
const std::vector<CharacterWay>& LevelOneCharacters();

// A test name for a phone's row: "390x844@3_notch" becomes "390x844_3_notch".
std::string PhoneTestName(const ::testing::TestParamInfo<PhoneScreen>& phone);

// The box the player's ConstrainInBounds holds it in on the level shown (its playfield), or null
// when no player with one is on the screen.
const Bounds* PlayerPlayfield(const ScreenReader& screen);
