/*
 * Plays level one from boot until level two replaces it, walking to each character in turn and
 * answering its dialogue. The fixture sets up the engine, the content and a recording analytics
 * member before it asks for the first scene, and the test then moves time forward through the
 * driver. What the player would see is read from the screen, while the level reports are read from
 * the list the recorder shares with the fixture.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/content/GameOnPhone.h"
#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

// The game as it starts, on the real content, played headless with the driver's finger.
class PlayLevelOneTest : public ::testing::Test {
protected:
    PlayLevelOneTest() : driver(engine), chat(driver) {
        // Turns the messages the driver hands over into test failures; ADD_FAILURE is non-fatal,
        // so the test runs on after one.
        driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
        // The recorder joins before the Boot scene is requested, so that the report of level one
        // starting is already caught. It is given the shared `reports` list, which the fixture
        // goes on reading after handing the recorder over.
        Quindle::Internal::QuindleInternal::Analytics().AddMember(
            std::make_unique<RecordingAnalytics>("", reports));
        engine.Module<SceneManager>().LoadSceneAsync("Boot");
    }

    bool Reported(const std::string& text) const {
        return std::any_of(reports->begin(), reports->end(),
                           [&](const auto& report) { return report.text == text; });
    }
    bool IsLoaded(const std::string& scene) {
        return engine.Module<SceneManager>().GetSceneByName(scene) != nullptr;
    }

    // Plays the dialogue that is opening with these answers; every line goes to the log as
    // "Chat: <speaker>: <text>".
    void PlayDialogue(std::vector<std::string> answers) {
        ChatReader::Playthrough play;
        play.answers = std::move(answers);
        play.onLine = [this](const ChatReader::Line& line) {
            Log::Info("Chat: " + ChatReader::Format(line));
            // The total runs on across dialogues, so a caller that wants the length of one takes
            // the difference before and after it.
            ++linesRead;
        };
        ASSERT_TRUE(chat.PlayDialogue(play));
    }

    // Declaration order matters here: the driver is built on the engine and the chat reader on the
    // driver.
    TestEngine engine;
    PlayerDriver driver;
    ChatReader chat;
    int linesRead = 0;
    std::shared_ptr<std::vector<RecordingAnalytics::Report>> reports =
        std::make_shared<std::vector<RecordingAnalytics::Report>>();
};

TEST_F(PlayLevelOneTest, WalkingToEveryCharacterCompletesTheLevelAndLevelTwoTakesItsPlace) {
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(driver.StepUntil([&] { return screen.TextOf("Character Counter") == "0/3"; }, 600,
                                 "level 1 with its counter at 0/3"));
    EXPECT_TRUE(Reported("LevelStarted Level_0001"));

    // The opening dialogue comes first, over the level.
    PlayDialogue(OpeningAnswers());
    int done = 0;
    for (const CharacterWay& character : LevelOneCharacters()) {
        const std::string name = character.name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(driver.DragToward(name, 1.5f));
        // The ring fills while the player stands by, until the character turns and it goes.
        const std::string ring = name + "/Ring Canvas/Ring";
        // Once the ring is gone its fill can't be read any more, so the largest value is kept
        // while waiting. A ring that never shows ends the wait at once with 0, which the check for
        // more than 0.9 then catches.
        float fullest = 0.0f;
        ASSERT_TRUE(driver.StepUntil(
            [&] {
                const auto fill = screen.FillAmountOf(ring);
                fullest = std::max(fullest, fill.value_or(0.0f));
                return !fill;
            },
            120, "the ring of " + name + " to fill"));
        EXPECT_GT(fullest, 0.9f);
        const int linesBefore = linesRead;
        PlayDialogue(character.answers);
        EXPECT_GT(linesRead - linesBefore, 5);
        // Back in the level the won character sinks into its portal, then is gone and counted.
        const std::string view = "World/" + name + "/" + name + "View(Clone)";
        // A view that isn't found counts as height 0, which is not below -1, so a missing
        // character keeps the wait going instead of passing as sunk.
        ASSERT_TRUE(
            driver.StepUntil([&] { return screen.WorldPositionOf(view).value_or(glm::vec3(0)).y < -1.0f; },
                             6 * 60, name + " to sink into the portal"));
        ASSERT_TRUE(driver.StepUntil([&] { return !screen.IsShown(name); }, 6 * 60, name + " to finish"));
        ++done;
        ASSERT_TRUE(driver.StepUntil(
            [&] { return screen.TextOf("Character Counter") == std::to_string(done) + "/3"; }, 120,
            "the counter to read " + std::to_string(done) + "/3"));
    }
    ASSERT_TRUE(driver.StepUntil([&] { return screen.TextOf("Character Counter") == "3/3"; }, 60,
                                 "the counter to read 3/3"));
    ASSERT_TRUE(
        driver.StepUntil([&] { return screen.IsShown("Level Complete"); }, 120, "the completion screen"));
    // Both halves are needed: Miller on the screen shows that level two has arrived, and only the
    // unloaded scene shows that level one has left.
    ASSERT_TRUE(driver.StepUntil([&] { return screen.IsShown("Miller") && !IsLoaded("Level1"); }, 600,
                                 "level 2 in place of level 1"));
    EXPECT_EQ(screen.TextOf("Character Counter"), "0/3");
    EXPECT_TRUE(Reported("LevelPassed Level_0001 0"));
    EXPECT_TRUE(Reported("LevelStarted Level_0002"));
    // The exact match above proves the report came at least once. This counts by prefix, so a
    // second LevelPassed with another level or number also fails.
    EXPECT_EQ(std::count_if(reports->begin(), reports->end(),
                            [](const auto& report) { return report.text.rfind("LevelPassed", 0) == 0; }),
              1);
    driver.StepUntil([&] { return !screen.IsShown("Level Complete"); }, 120, "the completion screen to go");
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
}

}  // namespace
