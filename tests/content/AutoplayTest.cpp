/*
 * Plays the real content from start to finish with a bot and judges the game by what the bot
 * reports: success, levels finished, hashes and a transcript of text lines. One helper builds a
 * new engine for a run and copies out what outlives it; small filters then pick choices, spoken
 * lines or meter readings out of the transcript by their prefixes. The tests therefore depend on
 * the exact wording and indentation of those lines. The last test sets up its own engine, because
 * it needs a run that cannot succeed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/GameRegistration.h"
#include "game/levels/LevelList.h"

#include "driver/AutoplayBot.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// The QA bot on the real content, from a fresh start (no saved progress), headless.
struct BotRun {
    AutoplayResult result;
    std::vector<std::string> errors;
    // The number of scenes in the level list, 0 when the list asset was not found.
    int levelScenes = 0;
};

// Plays one whole game on an engine of its own. With `levels` at 0 or below, the number comes from
// the content: a list of 5 scenes gives 6 levels to play. The seed goes to both the engine and the
// bot, so a run is repeated by repeating the arguments.
BotRun RunBot(AutoplayPolicy policy, std::uint64_t seed, int levels) {
    TestEngine engine(seed);
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    engine.Module<SceneManager>().LoadSceneAsync("Boot");
    BotRun run;
    const LevelList* list = engine.Module<AssetDatabase>().Find<LevelList>("Levels");
    run.levelScenes = list == nullptr ? 0 : static_cast<int>(list->_levelScenes.size());
    PlayerDriver driver(engine);
    AutoplayOptions options;
    options.policy = policy;
    options.seed = seed;
    // Every level of the list, and the first again: the list loops.
    options.levels = levels > 0 ? levels : run.levelScenes + 1;
    // Gives empty text while nothing is logged as an error, then the first error. It refers to the
    // local engine, so it may only be used while this function runs.
    options.stopReason = [&]() -> std::string {
        return engine.Errors().empty() ? "" : "an error was logged: " + engine.Errors().front();
    };
    run.result = AutoplayBot(driver, options).Run();
    // Copied after the run, because the engine and its log end with this function.
    run.errors = engine.Errors();
    return run;
}

std::string Transcript(const AutoplayResult& result) {
    std::string text;
    for (const std::string& line : result.transcript) {
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> Choices(const AutoplayResult& result) {
    std::vector<std::string> choices;
    std::copy_if(result.transcript.begin(), result.transcript.end(), std::back_inserter(choices),
                 [](const std::string& line) { return line.rfind("  > ", 0) == 0; });
    return choices;
}

class AutoplayEveryLevel : public ::testing::TestWithParam<AutoplayPolicy> {};

TEST_P(AutoplayEveryLevel, FinishesEveryLevelOfTheListAndTheFirstAgain) {
    const BotRun run = RunBot(GetParam(), 7, 0);
    // Also catches a missing level list, which would leave the count at 0 and the run with a
    // single level to play.
    ASSERT_GE(run.levelScenes, 5);
    EXPECT_TRUE(run.result.ok) << run.result.failure << "\n" << Transcript(run.result);
    EXPECT_EQ(run.result.levelsFinished, run.levelScenes + 1);
    // front() is reached only when the check fails, and then the list has an entry.
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    // Every level was met, talked through and counted full.
    for (int level = 1; level <= run.levelScenes + 1; ++level) {
        // The number counts levels played, not places in the list: with 5 scenes, "level 6:
        // finished" is the first scene met again.
        const std::string finished = "level " + std::to_string(level) + ": finished";
        EXPECT_NE(std::find(run.result.transcript.begin(), run.result.transcript.end(), finished),
                  run.result.transcript.end())
            << finished;
    }
    EXPECT_FALSE(Choices(run.result).empty());
}

INSTANTIATE_TEST_SUITE_P(Policies, AutoplayEveryLevel,
                         ::testing::Values(AutoplayPolicy::Evil, AutoplayPolicy::Good,
                                           AutoplayPolicy::Random),
                         [](const auto& param) { return std::string(AutoplayPolicyName(param.param)); });

TEST(Autoplay, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
    const BotRun first = RunBot(AutoplayPolicy::Random, 11, 1);
    const BotRun again = RunBot(AutoplayPolicy::Random, 11, 1);
    ASSERT_TRUE(first.result.ok) << first.result.failure;
    EXPECT_EQ(first.result.hash, again.result.hash);
    // Two runs that both left the hash at 0 would agree as well, so equality counts only once this
    // holds.
    EXPECT_NE(first.result.worldHash, 0u);
    EXPECT_EQ(first.result.worldHash, again.result.worldHash);
    EXPECT_EQ(Transcript(first.result), Transcript(again.result));
    // Only the seed differs from the first run. The checks below need seeds 11 and 12 to choose
    // differently within one level, so a change to that level's dialogue can call for another
    // pair.
    const BotRun other = RunBot(AutoplayPolicy::Random, 12, 1);
    ASSERT_TRUE(other.result.ok) << other.result.failure;
    EXPECT_NE(Choices(first.result), Choices(other.result));
    EXPECT_NE(first.result.hash, other.result.hash);
    EXPECT_NE(first.result.worldHash, other.result.worldHash);
}

TEST(Autoplay, KindAndWickedAnswersReachDifferentEndings) {
    const BotRun evil = RunBot(AutoplayPolicy::Evil, 1, 1);
    const BotRun good = RunBot(AutoplayPolicy::Good, 1, 1);
    ASSERT_TRUE(evil.result.ok) << evil.result.failure;
    ASSERT_TRUE(good.result.ok) << good.result.failure;
    EXPECT_NE(Choices(evil.result), Choices(good.result));
    // The lines the characters answer with differ too, not only the buttons tapped: "  Baker: ...".
    auto said = [](const AutoplayResult& result) {
        std::vector<std::string> lines;
        std::copy_if(result.transcript.begin(), result.transcript.end(), std::back_inserter(lines),
                     [](const std::string& line) {
                         const std::size_t colon = line.find(": ");
                         if (line.rfind("  ", 0) != 0 || colon == std::string::npos) {
                             return false;
                         }
                         // In "  Baker: hello" the colon is at 7, so the 5 characters from
                         // position 2 give "Baker". Lines of the player and the objective are left
                         // out, leaving what the others say.
                         const std::string speaker = line.substr(2, colon - 2);
                         return speaker != "Player" && speaker != "objective";
                     });
        return lines;
    };
    // An empty list would also differ from a filled one, so the comparison below needs real lines
    // here.
    EXPECT_FALSE(said(evil.result).empty());
    EXPECT_NE(said(evil.result), said(good.result));
    EXPECT_NE(evil.result.hash, good.result.hash);
}

// The meter's bar grows with evil (its image is never "filled"), so the bot reads the bar's width
// against the meter's: wicked answers leave it well over half, kind ones near empty.
TEST(Autoplay, TheEvilMeterIsReadAsItsBarIsDrawn) {
    auto readings = [](const AutoplayResult& result) {
        std::vector<float> values;
        for (const std::string& line : result.transcript) {
            if (line.rfind("  evil meter ", 0) == 0) {
                // The prefix is 13 characters long, so "  evil meter 0.75" gives 0.75.
                values.push_back(std::stof(line.substr(13)));
            }
        }
        return values;
    };
    const BotRun evil = RunBot(AutoplayPolicy::Evil, 1, 1);
    const BotRun good = RunBot(AutoplayPolicy::Good, 1, 1);
    ASSERT_TRUE(evil.result.ok) << evil.result.failure;
    ASSERT_TRUE(good.result.ok) << good.result.failure;
    const std::vector<float> wicked = readings(evil.result);
    const std::vector<float> kind = readings(good.result);
    // The loop below skips the first reading, so with fewer than two it would check nothing.
    ASSERT_GE(wicked.size(), 2u) << Transcript(evil.result);
    ASSERT_FALSE(kind.empty()) << Transcript(good.result);
    // After the opening, each character talked into evil shows a bar well past half.
    for (std::size_t i = 1; i < wicked.size(); ++i) {
        EXPECT_GT(wicked[i], 0.5f) << i;
        EXPECT_LE(wicked[i], 1.0f) << i;
    }
    // One reading near empty is enough here. The list was asserted not empty above, so the
    // iterator can be read.
    EXPECT_LT(*std::min_element(kind.begin(), kind.end()), 0.1f);
}

TEST(Autoplay, ALevelWithNoWayForwardIsReportedStuckWithWhatItAwaited) {
    // The bot asked for a level the content cannot show within its patience: a content folder with
    // a first scene that never shows a level.
    TestEngine engine;
    engine.Module<Resources>().SetContentRoot(PACTUM_SOURCE_DIR "/content");
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    AssetLoader::LoadAll(engine);
    engine.Module<SceneManager>().LoadSceneAsync("Example");
    PlayerDriver driver(engine);
    AutoplayOptions options;
    options.levels = 1;
    options.stuckSeconds = 2.0f;
    const AutoplayResult result = AutoplayBot(driver, options).Run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.levelsFinished, 0);
    // The "2 s" in the message is stuckSeconds, so the two have to change together.
    EXPECT_NE(result.failure.find("stuck: no sign of level 1 to show after 2 s"), std::string::npos)
        << result.failure;
}

}  // namespace
