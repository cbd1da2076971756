/*
 * Registers the interstitial delay, the banner height and the attribution key with the engine's
 * type builder.
 */
#include "game/publisher/internal/QuindleCustomConstants.h"

#include "engine/data/TypeBuilder.h"

void Quindle::Internal::QuindleCustomConstants::Describe(
    TypeBuilder<Quindle::Internal::QuindleCustomConstants>& type) {
    type.PACTUM_FIELD(InterstitialDelay).PACTUM_FIELD(BannerHeight).PACTUM_FIELD(CustomAttributionKey);
}
