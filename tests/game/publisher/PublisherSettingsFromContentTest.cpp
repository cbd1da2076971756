/*
 * Loads publisher settings from JSON fixture folders through the real asset loader and checks the
 * resulting GameInfos. One test reads a correct folder and compares values for both platforms; the
 * other reads a folder with mistakes and checks that each is reported with its exact place while
 * the remaining fields still arrive. Both go through the fixture's Load, which registers types,
 * sets the content folder and loads, in that order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

#include "game/publisher/PublisherRegistration.h"
#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/PublisherSettings.h"

#include "tests/support/TestEngine.h"

namespace {

using Quindle::Internal::FindPublisherSettings;
using Quindle::Internal::GameInfos;

class PublisherSettingsFromData : public ::testing::Test {
protected:
    const GameInfos* Load(const char* contentFolder) {
        // Types and content folder must be in place before LoadAll, which needs the first to build
        // objects from the data and the second to find the files.
        engine.Module<TypeRegistry>().Use(&RegisterPublisherTypes);
        engine.Module<Resources>().SetContentRoot(std::string(PACTUM_FIXTURES_DIR "/publisher/") +
                                                  contentFolder);
        AssetLoader::LoadAll(engine);
        // The settings are looked up without naming the engine, and the result may be null, so
        // tests assert on it before reading through it.
        return FindPublisherSettings();
    }

    TestEngine engine;
};

TEST_F(PublisherSettingsFromData, ReadsThePlatformConfigurationsAndVersionRanges) {
    const GameInfos* infos = Load("content");
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    EXPECT_EQ(infos->GameName, "Test Game");
    EXPECT_EQ(infos->GameState, 2);

    const auto& android = infos->AndroidConfiguration;
    EXPECT_EQ(android.AttributionKey, "android-attribution");
    EXPECT_EQ(android.AttributionAppId, "com.example.game");
    // ASSERT rather than EXPECT, because indexing a list of the wrong size below would be
    // undefined behaviour.
    ASSERT_EQ(android.ManifestEntries.size(), 1u);
    EXPECT_EQ(android.ManifestEntries[0].ManifestType, 1);
    EXPECT_EQ(android.ManifestEntries[0].Name, "com.example.APP_ID");
    EXPECT_EQ(android.ManifestEntries[0].Value, "example-app-id");
    ASSERT_EQ(android.ServiceKits.size(), 2u);
    EXPECT_EQ(android.ServiceKits[1].Name, "Mediation");
    EXPECT_EQ(android.ServiceKits[1].Version, "11.4.1");
    EXPECT_EQ(android.MediationAdapters, (std::vector<std::string>{"FirstNetwork", "SecondNetwork"}));
    // Addresses are compared, so this demands the Android configuration itself and not an equal
    // copy; the test engine therefore counts as Android here.
    EXPECT_EQ(&infos->GetConfigurationForCurrentPlatform(), &android);

    // The other platform's entries are its own; a field left out keeps its default.
    EXPECT_EQ(infos->IosConfiguration.AttributionKey, "ios-attribution");
    ASSERT_EQ(infos->IosConfiguration.BuildFileEntries.size(), 1u);
    EXPECT_EQ(infos->IosConfiguration.BuildFileEntries[0].ManifestType, 0);
    EXPECT_EQ(infos->IosConfiguration.BuildFileEntries[0].Value, "NO");
    EXPECT_TRUE(infos->IosConfiguration.ServiceKits.empty());

    ASSERT_EQ(infos->NotRecommendedEngineVersions.size(), 1u);
    EXPECT_EQ(infos->NotRecommendedEngineVersions[0].Min, "3.1.0");
    EXPECT_EQ(infos->NotRecommendedEngineVersions[0].Max, "3.1.4");
}

TEST_F(PublisherSettingsFromData, MistakesNameTheirPlaceAndTheRestIsRead) {
    const GameInfos* infos = Load("broken");
    ASSERT_NE(infos, nullptr);
    // The full list is compared, so each mistake must give one message and cause no follow-up
    // errors.
    EXPECT_EQ(engine.Errors(),
              (std::vector<std::string>{
                  "Data: assets/QuindleSettings.json: QuindleSettings: "
                  "GameInfos.AndroidConfiguration.ServiceKits[1].Versoin: unknown field of ServiceKit (did "
                  "you mean 'Version'?)",
                  "Data: assets/QuindleSettings.json: QuindleSettings: "
                  "GameInfos.NotRecommendedEngineVersions: expects a list of VersionRange objects, not an "
                  "object"}));
    EXPECT_EQ(infos->AndroidConfiguration.AttributionKey, "android-attribution");
    ASSERT_EQ(infos->AndroidConfiguration.ServiceKits.size(), 2u);
    // The misspelled field sits in this same entry, and its other field is still read.
    EXPECT_EQ(infos->AndroidConfiguration.ServiceKits[1].Name, "Mediation");
    // A value of the wrong shape is not turned into a one-element list; the field keeps its empty
    // default.
    EXPECT_TRUE(infos->NotRecommendedEngineVersions.empty());
}

}  // namespace
