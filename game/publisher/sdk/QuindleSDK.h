#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quindle::OrvoSDK {

namespace Advertisement {
class AdvertisementManager;
}
namespace Analytics {
class AnalyticsManager;
}
namespace CrossPromo {
class CrossPromoManager;
}

// The publisher's facade, on the persistent object "QuindleSDK" that SDKSetup::SetupSDK makes.
// When created it adds the public cross-promotion, advertisement and analytics managers to its
// object, publishes them in the class-wide properties below, and initialises advertising, then
// analytics.
//
// The properties are class-wide, one set per engine; they read none before start-up and once their
// objects are destroyed.
class QuindleSDK final : public Component {
public:
    static Handle<QuindleSDK> Instance();
    static Handle<::Quindle::OrvoSDK::Advertisement::AdvertisementManager> Advertisement();
    static Handle<::Quindle::OrvoSDK::Analytics::AnalyticsManager> Analytics();
    static Handle<::Quindle::OrvoSDK::CrossPromo::CrossPromoManager> CrossPromo();

protected:
    void Awake() override;
};

}  // namespace Quindle::OrvoSDK
