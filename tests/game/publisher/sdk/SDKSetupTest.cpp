/*
 * Checks the start-up of the publisher layer as a whole. The setup makes objects in the persistent
 * scene, publishes the facade through which the managers are reached, and starts analytics,
 * attribution and the social platform in an order that the log shows. Settings, saved values and
 * platform switches are read during that one call, so each test prepares them on a fresh engine
 * beforehand. The outside services are not contacted: the log says what would be sent or started,
 * and the tests compare those lines.
 */
#include "game/publisher/sdk/SDKSetup.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/EnginePrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SavedStores.h"
#include "engine/scenes/SceneManager.h"

#include "game/publisher/PersistentObjects.h"
#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/CrossPromoManager.h"
#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/internal/SocialAppActivation.h"
#include "game/publisher/sdk/AdvertisementManager.h"
#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/publisher/sdk/CrossPromoManager.h"
#include "game/publisher/sdk/QuindleSDK.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::GameInfos;
using Quindle::Internal::QuindleCustomConstants;
using Quindle::Internal::QuindleInternal;
using Quindle::OrvoSDK::QuindleSDK;
using Quindle::OrvoSDK::SDKSetup;

// Leaves out warnings and errors, which the tests check on their own, so an expected list here
// holds the information lines in the order they were written.
std::vector<std::string> Infos(TestEngine& engine) {
    return engine.Logger().Messages(LogLevel::Info);
}

// This line and the next two constants are whole log lines, matched to the letter: a change of
// wording in the start-up has to be made here as well.
const std::string kInstall = "Attribution: would send event \"install\" {\"value\":\"\"}";
const std::string kSession = "Attribution: would send event \"session\" {\"value\":\"\"}";
const std::string kNoBackground =
    "Advertisement: the prefab \"BannerBackground\" is not in the content; the banner shows without its "
    "background strip";
const std::string kNoKey =
    "Attribution: no attribution key in the constants \"QuindleConstants\" or the settings "
    "\"QuindleSettings\"; "
    "the attribution service is not started";

TEST(SDKSetup, MakesThePersistentObjectsAndPublishesTheFacade) {
    TestEngine engine;
    SDKSetup::SetupSDK();

    Scene* persistent = engine.FindScene("DontDestroyOnLoad");
    ASSERT_NE(persistent, nullptr);
    std::vector<std::string> names;
    for (const auto& root : persistent->rootObjects()) {
        names.push_back(root->Name());
    }
    // The list is compared in the order of the scene's roots, so a change in that order fails the
    // test just as a missing object does.
    EXPECT_EQ(names,
              (std::vector<std::string>{"QuindleAttribution", "QuindleSDK", "QuindleAnalyticsService"}));

    GameObject* main = persistent->Find("QuindleSDK");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QuindleSDK::Instance());
    EXPECT_EQ(&QuindleSDK::Instance()->gameObject(), main);
    // The public managers and the internal cross promotion manager are components of the one main
    // object. Comparing addresses shows that the facade hands out these very components and not
    // copies.
    EXPECT_EQ(QuindleSDK::Advertisement().Get(),
              main->GetComponent<Quindle::OrvoSDK::Advertisement::AdvertisementManager>());
    EXPECT_EQ(QuindleSDK::Analytics().Get(),
              main->GetComponent<Quindle::OrvoSDK::Analytics::AnalyticsManager>());
    EXPECT_EQ(QuindleSDK::CrossPromo().Get(),
              main->GetComponent<Quindle::OrvoSDK::CrossPromo::CrossPromoManager>());
    EXPECT_EQ(QuindleInternal::CrossPromo().Get(),
              main->GetComponent<Quindle::Internal::CrossPromo::CrossPromoManager>());
    // The attribution manager joined the service manager.
    EXPECT_EQ(QuindleInternal::Analytics().MemberCount(), 2u);

    // With no settings in the content and no ad provider: the start-up as the log shows it. A build
    // without an ad provider or an attribution key is so on purpose, which is information only.
    EXPECT_EQ(engine.Warnings(), (std::vector<std::string>{kNoBackground}));
    // The missing ad provider is information at this point, while a later request for an
    // interstitial gives the same words as a warning. The install and session events are logged
    // even though the attribution service was not started for lack of a key.
    EXPECT_EQ(Infos(engine),
              (std::vector<std::string>{"Advertisement configuration not present",
                                        "Analytics: service started", kNoKey, kInstall, kSession,
                                        "Social: initialised", "Social: would activate the app"}));
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

TEST(SDKSetup, DoesNothingWhenTheMainObjectExists) {
    {
        TestEngine engine;
        SDKSetup::SetupSDK();
        // With the first start-up's lines gone, the empty log below proves that the second call
        // did nothing.
        engine.ClearLog();
        SDKSetup::SetupSDK();
        EXPECT_EQ(engine.FindScene("DontDestroyOnLoad")->rootObjects().size(), 3u);
        EXPECT_TRUE(engine.Logger().Entries().empty());
    }
    // An object of that name in any scene, at any depth, counts.
    TestEngine engine;
    engine.Create("Boot");
    // The object has the right name but none of the components, and sits below another object in
    // an ordinary scene. That is enough to stop the setup, so neither a persistent scene nor a
    // facade comes into being.
    engine.scene().CreateGameObject("QuindleSDK", engine.scene().Find("Boot"));
    SDKSetup::SetupSDK();
    EXPECT_EQ(engine.FindScene("DontDestroyOnLoad"), nullptr);
    EXPECT_FALSE(QuindleSDK::Instance());
}

TEST(SDKSetup, ThePersistentObjectsSurviveTheUnloadOfOtherScenes) {
    TestEngine engine;
    SDKSetup::SetupSDK();
    engine.UnloadScene(engine.scene());
    // The frames give work that an unload may put off the chance to run before the facade is
    // checked.
    engine.StepFrames(2);
    EXPECT_TRUE(QuindleSDK::Instance());
    EXPECT_TRUE(QuindleSDK::Advertisement());
}

// A level change in single mode (what a SceneLoader with mode Single does) replaces every scene
// but the kept one: the facade keeps answering for the rest of the run.
TEST(SDKSetup, ThePersistentObjectsSurviveASingleModeSceneLoad) {
    TestEngine engine;
    TempFolder content;
    std::filesystem::create_directories(content / "scenes");
    content.Write("scenes/Level2.json", R"({"objects": [{"name": "Ground"}]})");
    engine.Module<Resources>().SetContentRoot(content.Path());
    SDKSetup::SetupSDK();
    engine.Module<SceneManager>().LoadSceneAsync("Level2", LoadSceneMode::Single);
    // The load is asynchronous and needs frames to finish.
    engine.StepFrames(3);
    // If the new scene had not arrived, the old one might still be there and the survival checks
    // below would prove nothing.
    ASSERT_NE(engine.Module<SceneManager>().GetSceneByName("Level2"), nullptr);
    EXPECT_TRUE(QuindleSDK::Instance());
    EXPECT_TRUE(QuindleSDK::Analytics());
    EXPECT_TRUE(QuindleSDK::Advertisement());
    EXPECT_NE(engine.FindScene("DontDestroyOnLoad"), nullptr);
}

// Each engine is one run of the game on the same data folder.
TEST(SDKSetup, TheInstallEventIsSentOnTheFirstRunOnlyAndTheSessionEventOnEveryRun) {
    TempFolder folder;
    auto run = [&] {
        // The engine ends with each call, so what the next run knows about the install event has
        // to come from the data folder.
        TestEngine engine;
        // The folder must be set before the setup, which reads the install flag from the saved
        // values.
        engine.Module<SavedStores>().SetDataFolder(folder.Path());
        SDKSetup::SetupSDK();
        std::vector<std::string> sent;
        for (const std::string& line : Infos(engine)) {
            if (line == kInstall || line == kSession) {
                sent.push_back(line);
            }
        }
        // The flag reads 1 after the later runs too, so they leave it as the first run set it.
        EXPECT_EQ(EnginePrefs::GetInt("AppInstalledEventFired", 0), 1);
        return sent;
    };
    EXPECT_EQ(run(), (std::vector<std::string>{kInstall, kSession}));
    EXPECT_EQ(run(), std::vector<std::string>{kSession});
    // The third run shows that the second, which sent no install event, did not undo the flag.
    EXPECT_EQ(run(), std::vector<std::string>{kSession});
}

TEST(SDKSetup, AFlagOtherThanOneStillSendsTheInstallEvent) {
    TestEngine engine;
    // Just the value 1 counts as already sent. Any test for "not zero" would take this 2 for a
    // sent event and skip it.
    EnginePrefs::SetInt("AppInstalledEventFired", 2);
    SDKSetup::SetupSDK();
    const auto infos = Infos(engine);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), kInstall), 1);
    EXPECT_EQ(EnginePrefs::GetInt("AppInstalledEventFired", 0), 1);
}

TEST(SDKSetup, TheAttributionKeyComesFromTheConstantsWhenSetAndIsNeverLogged) {
    struct Row {
        const char* name;
        std::optional<std::string> settingsKey;  // none: no settings asset
        std::string customKey;
        std::string expected;
    };
    const Row rows[] = {
        {"settings key", "sk-settings-1234", "",
         "Attribution: would start the attribution service for app id \"app-42\" with the key of the Android "
         "configuration of \"QuindleSettings\""},
        {"custom key wins", "sk-settings-1234", "sk-custom-9876",
         "Attribution: would start the attribution service for app id \"app-42\" with the custom key of "
         "\"QuindleConstants\""},
        {"custom key, no settings", std::nullopt, "sk-custom-9876",
         "Attribution: would start the attribution service for app id \"\" with the custom key of "
         "\"QuindleConstants\""},
        {"no key at all", "", "", kNoKey},
    };
    // Each row needs its own engine: assets and log belong to it, and a second setup on the same
    // one would do nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestEngine engine;
        if (row.settingsKey) {
            auto& infos = AssetDatabase::Current().Create<GameInfos>("QuindleSettings");
            infos.AndroidConfiguration.AttributionKey = *row.settingsKey;
            infos.AndroidConfiguration.AttributionAppId = "app-42";
            // The keys in this table share the same first letters, including the analytics key and
            // the one of the other platform. A single search through the log therefore catches
            // whichever of them might be written out.
            infos.AndroidConfiguration.AnalyticsSecretKey = "sk-analytics-5555";
            infos.IosConfiguration.AttributionKey = "sk-ios-0000";
        }
        AssetDatabase::Current().Create<QuindleCustomConstants>("QuindleConstants").CustomAttributionKey =
            row.customKey;
        SDKSetup::SetupSDK();

        const std::vector<std::string> lines = Infos(engine);
        // The expected line names the place the key came from, not the key. The app id is taken
        // from the settings even when the custom key wins, and is blank when there are no
        // settings.
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.expected), lines.end());
        // Entries of every level are searched, not just the information lines.
        for (const LogEntry& entry : engine.Logger().Entries()) {
            EXPECT_EQ(entry.message.find("sk-"), std::string::npos) << entry.message;
        }
    }
}

TEST(SDKSetup, ASocialPlatformThatCannotInitialiseIsLoggedAndTheAppIsNotActivated) {
    TestEngine engine;
    // The switch has to be set before the setup, which tries to initialise the platform.
    Quindle::Internal::SocialAppActivation::Current().SetInitSucceeds(false);
    SDKSetup::SetupSDK();
    const auto warnings = engine.Warnings();
    // The social platform comes last in the start-up, so its warning follows the one about the
    // missing background strip.
    EXPECT_EQ(warnings.back(), "Social: initialisation failed; the app is not activated");
    const auto infos = Infos(engine);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Social: would activate the app"), 0);
}

TEST(SDKSetup, AnInitialisedSocialPlatformActivatesAtOnce) {
    TestEngine engine;
    Quindle::Internal::SocialAppActivation::Current().Init(nullptr);
    // Initialising by hand wrote its own line. It is cleared away so that the count of zero below
    // shows the setup did not initialise again.
    engine.ClearLog();
    SDKSetup::SetupSDK();
    const auto infos = Infos(engine);
    EXPECT_EQ(infos.back(), "Social: would activate the app");
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Social: initialised"), 0);
}

}  // namespace
