/*
 * Checks how the internal analytics manager hands a report on to the members of its list.
 * Recording fakes show the order of delivery, and the attribution component, which its game object
 * owns, shows what happens once a member is destroyed. A new manager already holds the service
 * manager, so the member counts here start at one.
 */
#include "game/publisher/internal/AnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

#include "game/publisher/internal/AttributionManager.h"
#include "game/publisher/sdk/AnalyticsManager.h"

#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::Analytics::AnalyticsManager;
using Quindle::Internal::Analytics::AttributionManager;

TEST(PublisherAnalyticsFanOut, EveryReportReachesEveryMemberInListOrder) {
    TestEngine engine;
    // Both fakes append to this one list, so it records the order of calls across members. Two
    // separate lists could not show that A heard a report before B.
    auto reports = std::make_shared<std::vector<RecordingAnalytics::Report>>();
    AnalyticsManager manager;
    manager.AddMember(std::make_unique<RecordingAnalytics>("A", reports));
    manager.AddMember(std::make_unique<RecordingAnalytics>("B", reports));

    manager.LevelStarted("Level_0001");
    manager.InterstitialShowed("imp");
    manager.SendAttResult("authorized");

    std::vector<std::string> texts;
    for (const auto& report : *reports) {
        texts.push_back(report.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"A LevelStarted Level_0001", "B LevelStarted Level_0001",
                                               "A InterstitialShowed imp", "B InterstitialShowed imp",
                                               "A SendAttResult authorized", "B SendAttResult authorized"}));
    // The service manager comes first and, never initialised, wrote nothing.
    EXPECT_EQ(manager.MemberCount(), 3u);
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info), std::vector<std::string>{});
}

TEST(PublisherAnalyticsFanOut, ADestroyedComponentMemberIsSkipped) {
    TestEngine engine;
    AnalyticsManager manager;
    GameObject& object = engine.Create(AttributionManager::kObjectName);
    manager.AddMember(object.AddComponent<AttributionManager>());
    manager.LevelStarted("Level_0001");
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info),
              std::vector<std::string>{"Attribution: LevelStarted is not supported"});

    engine.ClearLog();
    // The log is cleared first and a frame runs after the call, so the empty log below shows that
    // the manager passes over the dead component instead of calling it.
    Destroy(object);
    engine.StepFrames(1);
    manager.LevelStarted("Level_0001");
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info), std::vector<std::string>{});
}

TEST(PublisherAnalyticsFanOut, AComponentThatIsNoAnalyticsServiceIsRefused) {
    TestEngine engine;
    AnalyticsManager manager;
    GameObject& object = engine.Create("Stranger");
    manager.AddMember(object.transform());
    // The refused transform leaves the count at the one member the manager was made with.
    EXPECT_EQ(manager.MemberCount(), 1u);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"Analytics: Stranger is not an analytics service and is not added"});
}

}  // namespace
