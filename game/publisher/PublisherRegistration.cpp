/*
 * Adds the publisher's configuration types and its popup component to the given registry, each
 * under a fixed string. The string is the class name without its namespace, and it is what content
 * refers to: changing one here means changing the content files that use it too.
 */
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

    registry.Add<QuindleCustomConstants>("QuindleCustomConstants");
    registry.Add<BuildEntry>("BuildEntry");
    registry.Add<ServiceKit>("ServiceKit");
    registry.Add<GameConfiguration>("GameConfiguration");
    registry.Add<VersionRange>("VersionRange");
    registry.Add<GameInfos>("GameInfos");
    registry.Add<CallPrivacyPolicyPopup>("CallPrivacyPolicyPopup");
}
