#include "game/publisher/PublisherRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/publisher/CallPrivacyPolicyPopup.h"
#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

void RegisterPublisherTypes(TypeRegistry& registry) {
    using Quindle::Internal::GameInfos;
    using Quindle::Internal::QuindleCustomConstants;

    registry.RegisterAsset<QuindleCustomConstants>("QuindleCustomConstants")
        .Field("InterstitialDelay", &QuindleCustomConstants::InterstitialDelay)
        .Field("BannerHeight", &QuindleCustomConstants::BannerHeight)
        .Field("CustomAttributionKey", &QuindleCustomConstants::CustomAttributionKey);
    registry.RegisterAsset<GameInfos>("GameInfos")
        .Field("StudioName", &GameInfos::StudioName)
        .Field("GameName", &GameInfos::GameName)
        .Field("OtherPlatformAdNetworkIds", &GameInfos::OtherPlatformAdNetworkIds)
        .Field("BannerHeight", &GameInfos::BannerHeight)
        .Field("GameState", &GameInfos::GameState);
    registry.RegisterComponent<CallPrivacyPolicyPopup>("CallPrivacyPolicyPopup")
        .Field("_onDone", &CallPrivacyPolicyPopup::_onDone);
}
