// The game is deterministic for a seed: the same headless play of level 1 (the fixed 1/60 s step,
// the driver's finger) leaves the same world. The engine's state hash (transforms, variables, where
// each dialogue runner stands) is taken at three moments of the play.
//
// kExpectedHash is the recorded hash of this play on the content whose fingerprint is
// kRecordedContent. A change to the code that changes what the play does (timing, movement, the
// dialogue runtime) fails the test: update the value on purpose, and say so in the commit. A change
// to the content fails it too, until both values are recorded again (the failure prints them), so
// that no edit turns the check off without anyone noticing.

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/StateHash.h"
#include "engine/data/EngineStateHash.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr std::uint64_t kExpectedHash = 0x238669AF0B89B22Eull;
constexpr std::uint64_t kRecordedContent = 0xE637638B870487E9ull;

// One play: level 1 opens, the opening dialogue is part read and then answered, the player walks
// toward the baker. The world is hashed while the dialogue types, after it, and after the walk.
std::uint64_t PlayLevelOne() {
    TestEngine engine;  // seeded, fixed step
    PlayerDriver driver(engine);
    ChatReader chat(driver);
    driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    engine.Module<SceneManager>().LoadSceneAsync("Boot");

    StateHash hash;
    const ScreenReader& screen = driver.screen();
    EXPECT_TRUE(driver.StepUntil([&] { return screen.TextOf("Character Counter") == "0/3"; }, 600,
                                 "level 1 with its counter at 0/3"));
    driver.Step(45);
    AddEngineState(engine, hash);

    ChatReader::Playthrough play;
    play.answers = {"Who are you?", "Sounds fair.", "When do I start?"};
    EXPECT_TRUE(chat.PlayDialogue(play));
    AddEngineState(engine, hash);

    EXPECT_TRUE(driver.DragToward("Baker", 1.5f));
    driver.Step(30);
    AddEngineState(engine, hash);
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
    return hash.Value();
}

std::string Hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

TEST(Determinism, TheSamePlayOfLevelOneLeavesTheSameWorld) {
    const std::uint64_t first = PlayLevelOne();
    const std::uint64_t second = PlayLevelOne();
    EXPECT_EQ(first, second);
    const std::uint64_t content = ContentFingerprint(PACTUM_SOURCE_DIR "/content");
    if (content != kRecordedContent) {
        ADD_FAILURE() << "the content changed since this play was recorded, and the recorded hash was not "
                         "renewed; play the new content, check that it still plays as intended, then set "
                         "kRecordedContent = "
                      << Hex(content) << "ull and kExpectedHash = " << Hex(first) << "ull";
    } else {
        EXPECT_EQ(first, kExpectedHash) << "this play now hashes to " << Hex(first)
                                        << "; if the change to the play is intended, record that value";
    }
}

}  // namespace
