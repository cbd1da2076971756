#include "game/publisher/internal/AdvertisementManager.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"
#include "game/publisher/internal/QuindleInternal.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::QuindleInternal;
using Manager = Quindle::Internal::Advertisement::AdvertisementManager;

TEST(PublisherAdvertisementWithoutProvider, EveryRequestIsAnsweredAtOnceAndLogged) {
    const std::string notPresent = "Advertisement configuration not present";
    const std::string noPresent = "Advertisement configuration no present";
    struct Row {
        const char* name;
        // Makes the request; returns what the caller got (a query's answer or a callback's), if anything.
        std::function<std::optional<std::string>(Manager&)> request;
        std::optional<std::string> answer;
        std::vector<std::string> warnings;
        std::vector<std::string> infos = {};
    };
    auto shown = [](bool value) {
        return std::optional<std::string>(value ? "true" : "false");
    };
    // A request whose answer comes through a callback(bool).
    auto shownThrough = [shown](void (Manager::*show)(Manager::ShownCallback)) {
        return [shown, show](Manager& m) {
            std::optional<std::string> got;
            (m.*show)([&](bool value) { got = shown(value); });
            return got;
        };
    };
    const Row rows[] = {
        // Said once at start-up as information: a build without a provider is so on purpose.
        {"Initialize",
         [](Manager& m) { return m.Initialize(), std::optional<std::string>(); },
         std::nullopt,
         {},
         {notPresent}},
        {"IsInterstitialAvailable",
         [&](Manager& m) { return shown(m.IsInterstitialAvailable()); },
         "false",
         {notPresent}},
        {"IsRewardedVideoAvailable",
         [&](Manager& m) { return shown(m.IsRewardedVideoAvailable()); },
         "false",
         {notPresent}},
        {"ShowInterstitial", shownThrough(&Manager::ShowInterstitial), "false", {notPresent}},
        {"ShowRewardedVideo", shownThrough(&Manager::ShowRewardedVideo), "false", {noPresent}},
        {"ShowBanner",
         [](Manager& m) {
             std::optional<std::string> got;
             m.ShowBanner([&] { got = "called"; });
             return got;
         },
         "called",
         {notPresent}},
        {"ShowTestSuite",
         [](Manager& m) { return m.ShowTestSuite(), std::optional<std::string>(); },
         std::nullopt,
         {noPresent}},
        {"HideBanner",
         [](Manager& m) {
             std::optional<std::string> got;
             m.HideBanner([&] { got = "called"; });
             return got;
         },
         std::nullopt,
         {}},
        {"RefreshUserConsent",
         [](Manager& m) { return m.RefreshUserConsent(true), std::optional<std::string>(); },
         std::nullopt,
         {}},
        {"IsInitialized", [&](Manager& m) { return shown(m.IsInitialized()); }, "false", {}},
        {"no callback given",
         [](Manager& m) { return m.ShowInterstitial(nullptr), std::optional<std::string>(); },
         std::nullopt,
         {notPresent}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestEngine engine;
        EXPECT_EQ(row.request(QuindleInternal::Advertisement()), row.answer);
        EXPECT_EQ(engine.Warnings(), row.warnings);
        EXPECT_EQ(engine.Logger().Messages(LogLevel::Info), row.infos);
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    }
}

// A provider that answers at once, and a clock the test moves.
class PublisherAdvertisementWithProvider : public ::testing::Test {
protected:
    PublisherAdvertisementWithProvider() {
        auto fake = std::make_unique<FakeAdProvider>();
        provider = fake.get();
        manager().SetAdvertisement(std::move(fake));
        manager().SetClock([this] { return now; });
    }
    static Manager& manager() { return QuindleInternal::Advertisement(); }

    // Requests an interstitial after `seconds`; returns its answer (none while the provider holds it).
    std::optional<bool> InterstitialAfter(int seconds) {
        now += std::chrono::seconds(seconds);
        // Shared with the callback, which the provider may keep after this call returns.
        auto got = std::make_shared<std::optional<bool>>();
        manager().ShowInterstitial([got](bool value) { *got = value; });
        return *got;
    }

    TestEngine engine;
    FakeAdProvider* provider = nullptr;  // owned by the manager, which lives as long as the engine
    Manager::Clock::time_point now{std::chrono::hours(1000)};
};

TEST_F(PublisherAdvertisementWithProvider,
       AnInterstitialTooSoonAfterTheLastOneIsRefusedWithoutAskingTheProvider) {
    struct Row {
        int after;            // seconds since the previous request
        bool providerAnswer;  // what the provider says when asked
        bool answer;
        bool asked;
    };
    const Row rows[] = {
        {0, true, true, true},     // the first one may show at once
        {10, true, false, false},  // 10 s after it
        {21, true, true, true},    // 31 s after it
        {30, true, true, true},    // exactly the delay
        {29, true, false, false},  // one second short
        {1, false, false, true},   // 30 s: asked; the provider has no ad
        {10, true, false, false},  // a refused ad still counts as the last one
        {25, true, true, true},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row& row = rows[i];
        provider->answer = row.providerAnswer;
        const std::size_t askedBefore = provider->asked.size();
        EXPECT_EQ(InterstitialAfter(row.after), row.answer);
        EXPECT_EQ(provider->asked.size() - askedBefore, row.asked ? 1u : 0u);
    }
    EXPECT_EQ(engine.Warnings(), std::vector<std::string>{});
}

TEST_F(PublisherAdvertisementWithProvider, TheDelayCountsFromTheProvidersAnswer) {
    provider->answerAtOnce = false;
    EXPECT_EQ(InterstitialAfter(0), std::nullopt);
    now += std::chrono::seconds(20);
    provider->AnswerShown(true);
    provider->answerAtOnce = true;
    EXPECT_EQ(InterstitialAfter(25), false);  // 45 s after the request, 25 s after the answer
    EXPECT_EQ(InterstitialAfter(5), true);
}

TEST_F(PublisherAdvertisementWithProvider, ARewardedVideoPostponesTheNextInterstitial) {
    std::optional<bool> rewarded;
    manager().ShowRewardedVideo([&](bool value) { rewarded = value; });
    EXPECT_EQ(rewarded, true);
    EXPECT_EQ(InterstitialAfter(10), false);
    EXPECT_EQ(InterstitialAfter(20), true);
    // A rewarded video itself has no delay.
    rewarded.reset();
    manager().ShowRewardedVideo([&](bool value) { rewarded = value; });
    EXPECT_EQ(rewarded, true);
    EXPECT_EQ(provider->asked,
              (std::vector<std::string>{"ShowRewardedVideo", "ShowInterstitial", "ShowRewardedVideo"}));
}

TEST_F(PublisherAdvertisementWithProvider, TheDelayIsTheConstantOfTheContent) {
    TempFolder content;
    std::filesystem::create_directories(content / "assets/publisher");
    content.Write("assets/publisher/QuindleConstants.json",
                  R"({"type": "QuindleCustomConstants", "fields": {"InterstitialDelay": 5}})");
    // The settings are read when an engine's publisher layer is first used: after the assets load.
    TestEngine other;
    other.Module<TypeRegistry>().Use(&RegisterGameTypes);
    other.Module<Resources>().SetContentRoot(content.Path());
    EXPECT_EQ(AssetLoader::LoadAll(other), 0u);
    manager().SetAdvertisement(std::make_unique<FakeAdProvider>());
    manager().SetClock([this] { return now; });
    EXPECT_EQ(InterstitialAfter(0), true);
    EXPECT_EQ(InterstitialAfter(4), false);
    EXPECT_EQ(InterstitialAfter(1), true);
}

TEST_F(PublisherAdvertisementWithProvider, RequestsAreForwardedAndAThrowingCallbackStillRecordsTheAd) {
    manager().Initialize();
    EXPECT_TRUE(manager().IsInterstitialAvailable());
    EXPECT_TRUE(manager().IsRewardedVideoAvailable());
    manager().ShowTestSuite();
    manager().RefreshUserConsent(false);
    manager().HideBanner(nullptr);
    EXPECT_FALSE(manager().IsInitialized());
    provider->SetIsInitialized(true);
    EXPECT_TRUE(manager().IsInitialized());

    manager().ShowInterstitial([](bool) { throw std::runtime_error("the caller failed"); });
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{"Exception: the caller failed"});
    EXPECT_EQ(InterstitialAfter(10), false);
    EXPECT_EQ(provider->asked,
              (std::vector<std::string>{"Initialize", "ShowTestSuite", "RefreshUserConsent false",
                                        "HideBanner", "ShowInterstitial"}));
}

}  // namespace
