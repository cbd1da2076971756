/*
 * Checks the analytics events the service writes to a file in the data folder, one JSON object per
 * line. Calls on levels and on the internal analytics pass through the service, and the test reads
 * the file back and compares it event by event. The service has to be initialised first, by the
 * SDK setup or directly; until then events are dropped silently.
 */
#include "game/publisher/internal/AnalyticsService.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/SavedStores.h"

#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/publisher/sdk/SDKSetup.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using Quindle::OrvoSDK::Analytics::AnalyticsManager;

// Each line of the file, parsed on its own.
std::vector<json> ReadEvents(const std::string& path) {
    // A file that cannot be opened gives an empty list, while a line that is not complete JSON
    // makes the parse throw and fails the test. An unescaped line break inside an event would
    // therefore be caught here.
    std::vector<json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        events.push_back(json::parse(line));
    }
    return events;
}

TEST(PublisherAnalyticsFile, EachEventIsOneJsonLineInTheDataFolder) {
    TempFolder folder;
    const std::string path = folder / "saves/analytics.jsonl";
    {
        // The engine lives in its own block so that the run is over before the file is read.
        TestEngine engine;
        engine.Module<SavedStores>().SetDataFolder(folder / "saves");  // not made yet: made on first event
        Quindle::OrvoSDK::SDKSetup::SetupSDK();
        AnalyticsManager::GetLevel(3).ProgressionStart();
        // Thirty frames are half a second, the time expected for level 3 below.
        engine.StepFrames(30);
        AnalyticsManager::GetLevel(3).ProgressionComplete();
        AnalyticsManager::GetLevel("bonus").ProgressionFailed();
        Quindle::Internal::QuindleInternal::Analytics().InterstitialShowed("{\"network\":\"x\"}");
        Quindle::Internal::QuindleInternal::Analytics().RewardVideoValidated("");
        Quindle::Internal::QuindleInternal::Analytics().InAppPurchaseMade("coins", "EUR", 1.5f);
        Quindle::Internal::QuindleInternal::Analytics().CustomEvent("tutorial \"done\"\n");
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    }
    std::vector<json> events = ReadEvents(path);
    // One start, two events each for the completion and the failure (the result and its time), and
    // four direct calls: 1 + 2 + 2 + 4 = 9.
    ASSERT_EQ(events.size(), 9u);
    ASSERT_TRUE(events[2]["value"].is_number());
    EXPECT_NEAR(events[2]["value"].get<double>(), 0.5, 1e-3);
    // The measured time is checked with a tolerance and then removed, so that the rest of the
    // event can be compared exactly.
    events[2].erase("value");
    ASSERT_TRUE(events[4]["value"].is_number());
    EXPECT_GT(events[4]["value"].get<double>(), 0.4);  // since start-up: that level never started
    events[4].erase("value");

    const std::vector<json> expected = {
        {{"event", "progression"}, {"status", "start"}, {"level", "Level_0003"}},
        {{"event", "progression"}, {"status", "complete"}, {"level", "Level_0003"}, {"score", 0}},
        {{"event", "design"}, {"name", "Time:Level_0003"}},
        {{"event", "progression"}, {"status", "fail"}, {"level", "Level_bonus"}, {"score", 0}},
        {{"event", "design"}, {"name", "Time:Level_bonus"}},
        {{"event", "ad"}, {"action", "show"}, {"type", "interstitial"}},
        {{"event", "ad"}, {"action", "show"}, {"type", "rewarded_video"}},
        {{"event", "business"}, {"item", "coins"}, {"currency", "EUR"}, {"value", 1.5}},
        {{"event", "design"}, {"name", "tutorial \"done\"\n"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i], expected[i]) << "line " << i + 1;
    }
}

TEST(PublisherAnalyticsFile, NothingIsWrittenBeforeTheServiceIsInitialised) {
    TestEngine engine;
    AnalyticsManager::GetLevel(1).ProgressionStart();
    AnalyticsManager::GetLevel(1).ProgressionComplete();
    EXPECT_FALSE(std::filesystem::exists(engine.dataFolder() + "/analytics.jsonl"));
    EXPECT_TRUE(engine.Logger().Entries().empty());
}

TEST(PublisherAnalyticsFile, AFolderThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    TempFolder folder;
    // A plain file stands where the folder should be, so the folder cannot be made.
    folder.Write("blocked", "a file where the folder should be");
    TestEngine engine;
    engine.Module<SavedStores>().SetDataFolder(folder / "blocked");
    auto& service = Quindle::Internal::Analytics::AnalyticsService::Current();
    // Without this the two events would be dropped before any write was tried, and no error would
    // appear.
    service.Initialize();
    service.AddDesignEvent("one", std::nullopt);
    service.AddDesignEvent("two", 2.0f);
    const auto errors = engine.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 is a test for the start of the text. What follows the
    // last colon, the reason for the failure, is left open.
    EXPECT_EQ(errors[0].rfind("Analytics: cannot write events to " + folder / "blocked/analytics.jsonl: ", 0),
              0u)
        << errors[0];
}

}  // namespace
