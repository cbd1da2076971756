/*
 * Relays cross-promotion calls to an internal component that OnEnable finds or adds on the same
 * object and registers in QuindleInternal. Every operation looks the handle up again through
 * Target(), so it reaches whichever component was registered last.
 */
#include "game/publisher/sdk/CrossPromoManager.h"

#include "engine/core/GameObject.h"

#include "game/publisher/internal/CrossPromoManager.h"
#include "game/publisher/internal/QuindleInternal.h"

namespace Quindle::OrvoSDK::CrossPromo {

namespace {

using InternalCrossPromo = Internal::CrossPromo::CrossPromoManager;

InternalCrossPromo* Target() {
    return Internal::QuindleInternal::CrossPromo().Get();
}

}  // namespace

void CrossPromoManager::OnEnable() {
    auto* internal = gameObject().GetComponent<InternalCrossPromo>();
    // Enabling can happen more than once on the same object; without this test each time would add
    // another component.
    if (internal == nullptr) {
        internal = &gameObject().AddComponent<InternalCrossPromo>();
    }
    Internal::QuindleInternal::SetCrossPromo(internal);
}

void CrossPromoManager::ShowInterstitial(const Callback& onInterstitialClosed) {
    // Without a target the callback isn't called either, so a caller can't count on it in order to
    // continue.
    if (auto* target = Target()) {
        target->ShowInterstitial(onInterstitialClosed);
    }
}

void CrossPromoManager::ShowGdpr(const Callback& onGdprClosed) {
    if (auto* target = Target()) {
        target->ShowGdpr(onGdprClosed);
    }
}

bool CrossPromoManager::GetGdprValue() const {
    auto* target = Target();
    // The null test must stay on the left, where it guards the call. Answering true without a
    // target lets AnalyticsManager::Initialize go on to start its services.
    return target == nullptr || target->GetGdprValue();
}

bool CrossPromoManager::CheckGdprCountry() const {
    auto* target = Target();
    return target == nullptr || target->CheckGdprCountry();
}

void CrossPromoManager::RequestSquare() {
    if (auto* target = Target()) {
        target->RequestSquare();
    }
}

void CrossPromoManager::ShowSquare(float x, float y, float size) {
    if (auto* target = Target()) {
        target->ShowSquare(x, y, size);
    }
}

void CrossPromoManager::HideSquare() {
    if (auto* target = Target()) {
        target->HideSquare();
    }
}

}  // namespace Quindle::OrvoSDK::CrossPromo
