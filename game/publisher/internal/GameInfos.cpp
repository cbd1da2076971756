/*
 * Tells the engine's type builder which fields the publisher settings types have, one Describe per
 * type. The lists follow the declaration order in the header. A field added to a struct also needs
 * an entry here, or the builder is not told about it.
 */
#include "game/publisher/internal/GameInfos.h"

#include "engine/data/TypeBuilder.h"

void Quindle::Internal::BuildEntry::Describe(TypeBuilder<Quindle::Internal::BuildEntry>& type) {
    type.PACTUM_FIELD(ManifestType).PACTUM_FIELD(Name).PACTUM_FIELD(Value);
}

void Quindle::Internal::ServiceKit::Describe(TypeBuilder<Quindle::Internal::ServiceKit>& type) {
    type.PACTUM_FIELD(Name).PACTUM_FIELD(Version);
}

// The last four entries are lists; the build entries and service kits in them are described by
// their own functions above.
void Quindle::Internal::GameConfiguration::Describe(TypeBuilder<Quindle::Internal::GameConfiguration>& type) {
    type.PACTUM_FIELD(SocialAppId)
        .PACTUM_FIELD(AnalyticsGameKey)
        .PACTUM_FIELD(AnalyticsSecretKey)
        .PACTUM_FIELD(MediationAppId)
        .PACTUM_FIELD(MediationName)
        .PACTUM_FIELD(AdNetworkAppId)
        .PACTUM_FIELD(RewardedUnitId)
        .PACTUM_FIELD(InterstitialUnitId)
        .PACTUM_FIELD(BannerUnitId)
        .PACTUM_FIELD(AttributionKey)
        .PACTUM_FIELD(AttributionAppId)
        .PACTUM_FIELD(CrossPromoBundleId)
        .PACTUM_FIELD(ManifestEntries)
        .PACTUM_FIELD(BuildFileEntries)
        .PACTUM_FIELD(ServiceKits)
        .PACTUM_FIELD(MediationAdapters);
}

void Quindle::Internal::VersionRange::Describe(TypeBuilder<Quindle::Internal::VersionRange>& type) {
    type.PACTUM_FIELD(Min).PACTUM_FIELD(Max);
}

// Both platform configurations are described, although GetConfigurationForCurrentPlatform returns
// only the Android one. BannerHeight and GameState have initial values in the class, 180 and 0.
void Quindle::Internal::GameInfos::Describe(TypeBuilder<Quindle::Internal::GameInfos>& type) {
    type.PACTUM_FIELD(StudioName)
        .PACTUM_FIELD(GameName)
        .PACTUM_FIELD(IosConfiguration)
        .PACTUM_FIELD(AndroidConfiguration)
        .PACTUM_FIELD(OtherPlatformAdNetworkIds)
        .PACTUM_FIELD(NotRecommendedEngineVersions)
        .PACTUM_FIELD(BannerHeight)
        .PACTUM_FIELD(GameState);
}
