/*
 * Checks the level objects of the public analytics manager: how they are named, how long they are
 * kept and what they report. A level is looked up by number or text, and the object found holds
 * its start time, so a later lookup can finish what an earlier one began. Its reports go through
 * the internal analytics to a recording member, where the tests read the name and value of each.
 * The levels belong to the current engine.
 */
#include "game/publisher/sdk/Level.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/sdk/AnalyticsManager.h"

#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::QuindleInternal;
using Quindle::OrvoSDK::Analytics::AnalyticsManager;
using Quindle::OrvoSDK::Analytics::ILevel;
using Quindle::OrvoSDK::Analytics::Level;

// A fresh engine whose internal analytics has one recording member after the service manager
// (which is not initialised here, so it drops everything).
class LevelTest : public ::testing::Test {
protected:
    // The engine is declared before the list and both before this body runs, so the internal
    // analytics has an engine to live in and the fake shares a list that already exists.
    LevelTest() { QuindleInternal::Analytics().AddMember(std::make_unique<RecordingAnalytics>("", reports)); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& report : *reports) {
            texts.push_back(report.text);
        }
        return texts;
    }

    TestEngine engine;
    std::shared_ptr<std::vector<RecordingAnalytics::Report>> reports =
        std::make_shared<std::vector<RecordingAnalytics::Report>>();
};

const Level& AsLevel(ILevel& level) {
    // Casting to a reference throws when the object is of another type, so a wrong type fails the
    // test instead of giving a null pointer.
    return dynamic_cast<const Level&>(level);
}

TEST_F(LevelTest, LevelsAreNamedWithFourDigitsOrTheirTextAsGiven) {
    struct Row {
        std::string requested;
        std::string name;
    };
    // Text made of digits is filled up with zeros to four places: 7 becomes 0007 and 007 also
    // becomes 0007, while 12345 is already longer and stays whole. A sign or a letter, as in -3 or
    // 3b, turns the filling off.
    const Row rows[] = {
        {"7", "Level_0007"},    {"12345", "Level_12345"}, {"bonus", "Level_bonus"}, {"0", "Level_0000"},
        {"0042", "Level_0042"}, {"007", "Level_0007"},    {"-3", "Level_-3"},       {"3b", "Level_3b"},
        {"1234", "Level_1234"}, {"", "Level_0000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("requested \"" + row.requested + "\"");
        const Level& level = AsLevel(AnalyticsManager::GetLevel(row.requested));
        EXPECT_EQ(level.FormattedLevelNumber(), row.name);
        // The requested text is kept unchanged beside the formatted name, so 007 still answers
        // 007.
        EXPECT_EQ(level.LevelNumber(), row.requested);
    }
    EXPECT_EQ(AsLevel(AnalyticsManager::GetLevel(7)).FormattedLevelNumber(), "Level_0007");
    EXPECT_EQ(AsLevel(AnalyticsManager::GetLevel(12345)).FormattedLevelNumber(), "Level_12345");
}

TEST_F(LevelTest, ANumberAndItsTextGiveOneObject) {
    ILevel& first = AnalyticsManager::GetLevel(3);
    EXPECT_EQ(&AnalyticsManager::GetLevel(3), &first);
    // The lookup goes by text, and the number 3 stands for the text "3".
    EXPECT_EQ(&AnalyticsManager::GetLevel("3"), &first);
    // Another text is another level, even when it reads as the same number.
    EXPECT_NE(&AnalyticsManager::GetLevel("03"), &first);
    EXPECT_NE(&AnalyticsManager::GetLevel(4), &first);
    engine.StepFrames(3);
    EXPECT_EQ(&AnalyticsManager::GetLevel(3), &first);
}

// A run that loops through levels for hours keeps a bounded set: the recent levels keep their
// objects (and start times), the one asked for longest ago makes room.
TEST_F(LevelTest, OnlyTheRecentLevelsAreKept) {
    ILevel& current = AnalyticsManager::GetLevel(1);
    current.ProgressionStart();
    // Level 1 and the levels from 2 up to the limit fill the set exactly, so nothing has to make
    // room yet.
    for (int level = 2; level <= static_cast<int>(AnalyticsManager::kKeptLevels); ++level) {
        AnalyticsManager::GetLevel(level);
        EXPECT_EQ(&AnalyticsManager::GetLevel(1), &current);  // asked for again: stays recent
    }
    EXPECT_EQ(AnalyticsManager::LevelCount(), AnalyticsManager::kKeptLevels);
    // Each of these 2000 new levels pushes out an old one. Level 1 is asked for just before each,
    // so it is never the one asked for longest ago.
    for (int level = 1000; level < 3000; ++level) {
        EXPECT_EQ(&AnalyticsManager::GetLevel(1), &current);
        AnalyticsManager::GetLevel(level);
    }
    EXPECT_EQ(AnalyticsManager::LevelCount(), AnalyticsManager::kKeptLevels);
}

TEST_F(LevelTest, EachEngineHasItsOwnLevels) {
    ILevel& outer = AnalyticsManager::GetLevel(3);
    outer.ProgressionStart();
    {
        // The inner engine is the current one while it lives. When it ends, lookups reach the
        // outer engine and its levels again.
        TestEngine inner;
        ILevel& level = AnalyticsManager::GetLevel(3);
        EXPECT_NE(&level, &outer);
        EXPECT_EQ(AsLevel(level).LevelNumber(), "3");
    }
    EXPECT_EQ(&AnalyticsManager::GetLevel(3), &outer);
}

TEST_F(LevelTest, StartThenCompleteReportsTheLevelAndTheUnscaledTimeItTook) {
    engine.StepFrames(30);  // the start time is not zero
    ILevel& level = AnalyticsManager::GetLevel(3);
    level.ProgressionStart();
    Time::SetTimeScale(0.0f);  // paused: game time stands, the time event counts real time
    engine.StepFrames(90);
    // Looking the level up again finds the same object, and with it the start time.
    AnalyticsManager::GetLevel(3).ProgressionComplete();

    EXPECT_EQ(Texts(), (std::vector<std::string>{"LevelStarted Level_0003", "LevelPassed Level_0003 0",
                                                 "CustomEvent Time:Level_0003"}));
    ASSERT_TRUE(reports->back().value.has_value());
    // Ninety frames are 1.5 seconds. Counting from the engine's start would give 2.0, and scaled
    // game time would give 0.
    EXPECT_NEAR(*reports->back().value, 1.5f, 1e-3f);
}

TEST_F(LevelTest, FailureReportsScoreZeroThenTheTimeSinceTheLastStart) {
    ILevel& level = AnalyticsManager::GetLevel("bonus");
    level.ProgressionStart();
    engine.StepFrames(60);
    level.ProgressionStart();  // a restart: the time counts from here
    engine.StepFrames(30);
    level.ProgressionFailed();

    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"LevelStarted Level_bonus", "LevelStarted Level_bonus",
                                        "LevelFailed Level_bonus 0", "CustomEvent Time:Level_bonus"}));
    // Thirty frames since the second start are 0.5 seconds; counted from the first start it would
    // be 1.5.
    EXPECT_NEAR(*reports->back().value, 0.5f, 1e-3f);
}

TEST_F(LevelTest, TheOtherReportsBecomeCustomEventsUnderTheLevelName) {
    ILevel& level = AnalyticsManager::GetLevel(12);
    level.Score(7);
    level.Progression(0.25f);
    // One call makes two events, so the seven calls here give eight reports.
    level.EarnMoney(3.0f, 40.0f);
    // A reset reports 0 under the same event name as a score.
    level.Reset();
    level.Skip();
    level.CustomEvent("door");
    level.CustomEvent("keys", 2.0f);

    struct Expected {
        const char* text;
        // An event without a value is not the same as one with the value 0, and the comparison
        // below keeps them apart.
        std::optional<float> value;
    };
    const Expected expected[] = {
        {"CustomEvent Level_0012", 7.0f},
        {"CustomEvent Progression:Level_0012", 0.25f},
        {"CustomEvent ClaimableMoney:Level_0012", 3.0f},
        {"CustomEvent TotalMoney:Level_0012", 40.0f},
        {"CustomEvent Level_0012", 0.0f},
        {"CustomEvent Skip:Level_0012", 0.0f},
        {"CustomEvent Level_0012:door", std::nullopt},
        {"CustomEvent Level_0012:keys", 2.0f},
    };
    // This must stop the test on a mismatch, because the loop indexes the reports by the expected
    // count.
    ASSERT_EQ(reports->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ((*reports)[i].text, expected[i].text);
        EXPECT_EQ((*reports)[i].value, expected[i].value);
    }
}

}  // namespace
