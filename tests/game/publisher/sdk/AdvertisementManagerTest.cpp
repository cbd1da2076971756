/*
 * Checks the public advertisement manager: banner requests that wait for the provider, the
 * background strip that follows the banner, and the answers given when there is no provider. A
 * request is held over frames until the provider reports itself initialised; then the provider is
 * asked, the displayed state and strip change, analytics hears of it and the caller's callback
 * runs. The fake provider notes what it is asked, so a test can tell a waiting request from one
 * that was passed on.
 */
#include "game/publisher/sdk/AdvertisementManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"

#include "game/publisher/internal/AdvertisementManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/sdk/QuindleSDK.h"
#include "game/publisher/sdk/SDKSetup.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/game/publisher/PublisherFakes.h"
#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::QuindleInternal;
using Quindle::OrvoSDK::QuindleSDK;
using Quindle::OrvoSDK::SDKSetup;

// The publisher layer started with a test provider that is not initialised yet.
class PublisherBanner : public ::testing::Test {
protected:
    // The provider must be in place before the setup, which initialises it. Ownership moves to the
    // advertisement layer, so the raw pointer is taken beforehand and is for steering the fake.
    // Clearing the log leaves just what a test itself causes.
    PublisherBanner() {
        auto fake = std::make_unique<FakeAdProvider>();
        provider = fake.get();
        QuindleInternal::Advertisement().SetAdvertisement(std::move(fake));
        SDKSetup::SetupSDK();
        engine.ClearLog();
    }
    static Quindle::OrvoSDK::Advertisement::AdvertisementManager& ads() {
        return *QuindleSDK::Advertisement();
    }

    TestEngine engine;
    FakeAdProvider* provider = nullptr;
};

TEST_F(PublisherBanner, TheStartUpInitialisesTheProvider) {
    EXPECT_EQ(provider->asked, std::vector<std::string>{"Initialize"});
}

TEST_F(PublisherBanner, TheBannerWaitsForTheProviderThenShowsAndIsReported) {
    GameObject& strip = engine.Create("Strip");
    ads().SetBannerBackground(strip);
    // Registering a strip applies the current state at once: no banner is displayed, so the strip
    // is hidden.
    EXPECT_FALSE(strip.activeSelf());

    int done = 0;
    ads().ShowBanner(Color{1, 0, 0, 1}, [&] { ++done; });
    engine.StepFrames(5);
    EXPECT_EQ(done, 0);
    // The waiting request has not reached the provider, so nothing follows the start-up call.
    EXPECT_EQ(provider->asked, std::vector<std::string>{"Initialize"});

    provider->SetIsInitialized(true);
    engine.StepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ads().BannerDisplayed());
    EXPECT_TRUE(strip.activeSelf());
    EXPECT_EQ(
        engine.Logger().Messages(LogLevel::Info),
        (std::vector<std::string>{"Analytics: {\"event\":\"ad\",\"action\":\"show\",\"type\":\"banner\"}",
                                  "Attribution: would send event \"ad_watched\" "
                                  "{\"placement\":\"banner\",\"impression\":\"\"}"}));

    // Once the provider is ready a request goes out on the next frame.
    ads().ShowBanner([&] { ++done; });
    // Even with the provider ready, the callback does not run inside the call, so callers cannot
    // count on an immediate answer.
    EXPECT_EQ(done, 1);
    engine.StepFrames(1);
    EXPECT_EQ(done, 2);

    ads().HideBanner();
    EXPECT_FALSE(ads().BannerDisplayed());
    EXPECT_FALSE(strip.activeSelf());
    EXPECT_EQ(provider->asked,
              (std::vector<std::string>{"Initialize", "ShowBanner", "ShowBanner", "HideBanner"}));
}

TEST_F(PublisherBanner, TheStripFollowsBannerDisplayedOnlyOnAChange) {
    GameObject& strip = engine.Create("Strip");
    ads().SetBannerBackground(strip);
    ads().SetBannerDisplayed(true);
    EXPECT_TRUE(strip.activeSelf());
    strip.SetActive(false);  // someone else hid it: setting the same value again changes nothing
    ads().SetBannerDisplayed(true);
    EXPECT_FALSE(strip.activeSelf());
    // Going to false and back makes two real changes, and the second shows the strip again.
    ads().SetBannerDisplayed(false);
    ads().SetBannerDisplayed(true);
    EXPECT_TRUE(strip.activeSelf());
}

TEST_F(PublisherBanner, AWaitingRequestEndsWithItsObjectsDeactivationButNotWhenDisabled) {
    int done = 0;
    ads().ShowBanner([&] { ++done; });
    // Requests do not replace each other: both wait and both call back, which makes two.
    ads().ShowBanner([&] { ++done; });
    ads().SetEnabled(false);  // disabling the component alone keeps the requests
    provider->SetIsInitialized(true);
    engine.StepFrames(1);
    EXPECT_EQ(done, 2);

    // The provider is made unready again so that the third request is still waiting when its
    // object is switched off.
    provider->SetIsInitialized(false);
    ads().SetEnabled(true);
    ads().ShowBanner([&] { ++done; });
    ads().gameObject().SetActive(false);
    // Switching the object back on does not revive the request, so the count stays at two even
    // once the provider is ready.
    ads().gameObject().SetActive(true);
    provider->SetIsInitialized(true);
    engine.StepFrames(2);
    EXPECT_EQ(done, 2);
}

TEST(PublisherBannerBackground, TheStripOfTheContentIsMadePersistentAndHiddenUntilABannerShows) {
    TempFolder content;
    std::filesystem::create_directories(content / "prefabs");
    content.Write("prefabs/BannerBackground.json",
                  R"({ "root": { "name": "BannerBackground", "children": [ { "name": "Strip" } ] } })");
    TestEngine engine;
    // The content root has to be known before the setup, which loads the strip's prefab from it.
    engine.Module<Resources>().SetContentRoot(content.Path());
    SDKSetup::SetupSDK();

    GameObject* strip = engine.FindScene("DontDestroyOnLoad")->Find("BannerBackground(Clone)");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(QuindleSDK::Advertisement()->BannerBackground().Get(), strip);
    EXPECT_FALSE(strip->activeSelf());
    QuindleSDK::Advertisement()->SetBannerDisplayed(true);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(engine.Warnings(), std::vector<std::string>{});
}

TEST(PublisherBannerWithoutProvider, ABannerRequestNeverCallsBack) {
    TestEngine engine;
    SDKSetup::SetupSDK();
    engine.ClearLog();
    int done = 0;
    QuindleSDK::Advertisement()->ShowBanner([&] { ++done; });
    // Five seconds of frames without a provider: the request neither calls back nor writes to the
    // log.
    engine.StepFrames(300);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(QuindleSDK::Advertisement()->BannerDisplayed());
    EXPECT_TRUE(engine.Logger().Entries().empty());

    // The other requests answer false at once.
    std::vector<bool> answers;
    QuindleSDK::Advertisement()->ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    QuindleSDK::Advertisement()->ShowRewardedVideo([&](bool shown) { answers.push_back(shown); });
    // No frame has run since the two requests, so both answers were given inside the calls.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(engine.Warnings(), (std::vector<std::string>{"Advertisement configuration not present",
                                                           "Advertisement configuration no present"}));
}

}  // namespace
