#pragma once

#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

namespace Quindle::Internal {

// One entry the publisher's build tooling writes into the platform manifest or a build file.
struct BuildEntry {
    static void Describe(TypeBuilder<BuildEntry>& type);
    int ManifestType = 0;
    std::string Name;
    std::string Value;
};

// A service kit the build tooling adds, with its version.
struct ServiceKit {
    static void Describe(TypeBuilder<ServiceKit>& type);
    std::string Name;
    std::string Version;
};

// The identifiers the outside services need on one platform. Only AttributionKey and AttributionAppId
// are read while the game runs; the rest is for the publisher's build tooling.
//
// The keys are secrets of the publisher: they come from the settings asset only, and nothing in the
// game logs them or writes them anywhere.
struct GameConfiguration {
    static void Describe(TypeBuilder<GameConfiguration>& type);
    std::string SocialAppId;
    std::string AnalyticsGameKey;
    std::string AnalyticsSecretKey;
    std::string MediationAppId;
    std::string MediationName;
    std::string AdNetworkAppId;
    std::string RewardedUnitId;
    std::string InterstitialUnitId;
    std::string BannerUnitId;
    std::string AttributionKey;
    std::string AttributionAppId;
    std::string CrossPromoBundleId;
    std::vector<BuildEntry> ManifestEntries;
    std::vector<BuildEntry> BuildFileEntries;
    std::vector<ServiceKit> ServiceKits;
    std::vector<std::string> MediationAdapters;
};

// A range of engine versions the publisher advises against.
struct VersionRange {
    static void Describe(TypeBuilder<VersionRange>& type);
    std::string Min;
    std::string Max;
};

// The publisher settings (the data asset "QuindleSettings").
//
// Content writes every field; the platform configurations, their build entries and service kits,
// and the version ranges are JSON objects of their fields.
class GameInfos final : public Asset {
public:
    static void Describe(TypeBuilder<GameInfos>& type);
    std::string StudioName;
    std::string GameName;
    GameConfiguration IosConfiguration;
    GameConfiguration AndroidConfiguration;
    std::vector<std::string> OtherPlatformAdNetworkIds;
    std::vector<VersionRange> NotRecommendedEngineVersions;
    float BannerHeight = 180.0f;  // read by the build tooling only
    int GameState = 0;

    // The game is built for one platform: the Android configuration.
    const GameConfiguration& GetConfigurationForCurrentPlatform() const { return AndroidConfiguration; }
};

}  // namespace Quindle::Internal
