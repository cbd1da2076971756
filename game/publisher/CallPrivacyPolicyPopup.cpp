/*
 * On start, asks for the cross-promotion service and shows its interstitial only when a pointer
 * comes back; with null, start does nothing.
 */
#include "game/publisher/CallPrivacyPolicyPopup.h"

#include "engine/data/TypeBuilder.h"

#include "game/publisher/sdk/CrossPromoManager.h"
#include "game/publisher/sdk/QuindleSDK.h"

void CallPrivacyPolicyPopup::Start() {
    if (auto* crossPromo = Quindle::OrvoSDK::QuindleSDK::CrossPromo().Get()) {
        crossPromo->ShowInterstitial();
    }
}

void CallPrivacyPolicyPopup::Describe(TypeBuilder<CallPrivacyPolicyPopup>& type) {
    type.PACTUM_FIELD(_onDone);
}
