/*
 * Keeps the cross-promotion calls available with empty bodies; only the country check leaves a log
 * line.
 */
#include "game/publisher/internal/CrossPromoManager.h"

#include "engine/core/Log.h"

namespace Quindle::Internal::CrossPromo {

// The callback is dropped, so a caller must not wait for it before going on.
void CrossPromoManager::ShowInterstitial(const Callback& /*onInterstitialClosed*/) {}

void CrossPromoManager::ShowGdpr(const Callback& /*onGdprClosed*/) {}

bool CrossPromoManager::CheckGdprCountry() const {
    Log::Info("Cross Promo sdk is not imported, will return default value: true", this);
    return true;
}

void CrossPromoManager::RequestSquare() {}

void CrossPromoManager::ShowSquare(float /*x*/, float /*y*/, float /*size*/) {}

void CrossPromoManager::HideSquare() {}

}  // namespace Quindle::Internal::CrossPromo
