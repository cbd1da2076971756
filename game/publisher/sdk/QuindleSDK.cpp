/*
 * Builds the three public managers on the facade's own object and makes them reachable through
 * static getters. Awake adds the components, then stores their handles in the engine's statics,
 * then initialises advertising and analytics.
 */
#include "game/publisher/sdk/QuindleSDK.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include "game/publisher/sdk/AdvertisementManager.h"
#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/publisher/sdk/CrossPromoManager.h"

namespace Quindle::OrvoSDK {

namespace {

struct Statics {
    Handle<QuindleSDK> instance;
    Handle<Advertisement::AdvertisementManager> advertisement;
    Handle<Analytics::AnalyticsManager> analytics;
    Handle<CrossPromo::CrossPromoManager> crossPromo;
};

Statics& Current() {
    return Engine::Current()->Statics<Statics>();
}

}  // namespace

Handle<QuindleSDK> QuindleSDK::Instance() {
    return Current().instance;
}

Handle<Advertisement::AdvertisementManager> QuindleSDK::Advertisement() {
    return Current().advertisement;
}

Handle<Analytics::AnalyticsManager> QuindleSDK::Analytics() {
    return Current().analytics;
}

Handle<CrossPromo::CrossPromoManager> QuindleSDK::CrossPromo() {
    return Current().crossPromo;
}

void QuindleSDK::Awake() {
    auto& crossPromo = gameObject().AddComponent<CrossPromo::CrossPromoManager>();
    auto& advertisement = gameObject().AddComponent<Advertisement::AdvertisementManager>();
    auto& analytics = gameObject().AddComponent<Analytics::AnalyticsManager>();

    // The handles must be stored before the Initialize calls: AnalyticsManager::Initialize reads
    // QuindleSDK::CrossPromo() for the consent, and would take an empty handle as a yes.
    Statics& statics = Current();
    statics.crossPromo = crossPromo;
    statics.advertisement = advertisement;
    statics.analytics = analytics;
    // A second facade would overwrite all four handles; the name check in SDKSetup::SetupSDK keeps
    // repeated set-up calls from making one.
    statics.instance = this;

    advertisement.Initialize();
    analytics.Initialize();
}

}  // namespace Quindle::OrvoSDK
