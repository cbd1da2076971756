#include "game/publisher/PublisherRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/publisher/CallPrivacyPolicyPopup.h"
#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

void RegisterPublisherTypes(TypeRegistry& registry) {
    using Quindle::Internal::BuildEntry;
    using Quindle::Internal::GameConfiguration;
    using Quindle::Internal::GameInfos;
    using Quindle::Internal::QuindleCustomConstants;
    using Quindle::Internal::ServiceKit;
    using Quindle::Internal::VersionRange;

    registry.RegisterAsset<QuindleCustomConstants>("QuindleCustomConstants")
        .Field("InterstitialDelay", &QuindleCustomConstants::InterstitialDelay)
        .Field("BannerHeight", &QuindleCustomConstants::BannerHeight)
        .Field("CustomAttributionKey", &QuindleCustomConstants::CustomAttributionKey);
    registry.RegisterType<BuildEntry>("BuildEntry")
        .Field("ManifestType", &BuildEntry::ManifestType)
        .Field("Name", &BuildEntry::Name)
        .Field("Value", &BuildEntry::Value);
    registry.RegisterType<ServiceKit>("ServiceKit")
        .Field("Name", &ServiceKit::Name)
        .Field("Version", &ServiceKit::Version);
    registry.RegisterType<GameConfiguration>("GameConfiguration")
        .Field("SocialAppId", &GameConfiguration::SocialAppId)
        .Field("AnalyticsGameKey", &GameConfiguration::AnalyticsGameKey)
        .Field("AnalyticsSecretKey", &GameConfiguration::AnalyticsSecretKey)
        .Field("MediationAppId", &GameConfiguration::MediationAppId)
        .Field("MediationName", &GameConfiguration::MediationName)
        .Field("AdNetworkAppId", &GameConfiguration::AdNetworkAppId)
        .Field("RewardedUnitId", &GameConfiguration::RewardedUnitId)
        .Field("InterstitialUnitId", &GameConfiguration::InterstitialUnitId)
        .Field("BannerUnitId", &GameConfiguration::BannerUnitId)
        .Field("AttributionKey", &GameConfiguration::AttributionKey)
        .Field("AttributionAppId", &GameConfiguration::AttributionAppId)
        .Field("CrossPromoBundleId", &GameConfiguration::CrossPromoBundleId)
        .Field("ManifestEntries", &GameConfiguration::ManifestEntries)
        .Field("BuildFileEntries", &GameConfiguration::BuildFileEntries)
        .Field("ServiceKits", &GameConfiguration::ServiceKits)
        .Field("MediationAdapters", &GameConfiguration::MediationAdapters);
    registry.RegisterType<VersionRange>("VersionRange")
        .Field("Min", &VersionRange::Min)
        .Field("Max", &VersionRange::Max);
    registry.RegisterAsset<GameInfos>("GameInfos")
        .Field("StudioName", &GameInfos::StudioName)
        .Field("GameName", &GameInfos::GameName)
        .Field("IosConfiguration", &GameInfos::IosConfiguration)
        .Field("AndroidConfiguration", &GameInfos::AndroidConfiguration)
        .Field("OtherPlatformAdNetworkIds", &GameInfos::OtherPlatformAdNetworkIds)
        .Field("NotRecommendedEngineVersions", &GameInfos::NotRecommendedEngineVersions)
        .Field("BannerHeight", &GameInfos::BannerHeight)
        .Field("GameState", &GameInfos::GameState);
    registry.RegisterComponent<CallPrivacyPolicyPopup>("CallPrivacyPolicyPopup")
        .Field("_onDone", &CallPrivacyPolicyPopup::_onDone);
}
