#pragma once

#include "engine/core/Handle.h"

#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

namespace Quindle::Internal {

namespace Analytics {
class AnalyticsManager;
}
namespace Advertisement {
class AdvertisementManager;
}
namespace CrossPromo {
class CrossPromoManager;
}

// The internal managers of the publisher layer, one set per engine (so each test's fresh engine
// starts clean), made on first use: the settings are found first (so the data assets must be
// loaded by then), then the analytics and the advertisement managers are made. Needs a live engine.
class QuindleInternal {
public:
    static ::Quindle::Internal::Analytics::AnalyticsManager& Analytics();
    static ::Quindle::Internal::Advertisement::AdvertisementManager& Advertisement();
    // The publisher settings "QuindleSettings", or null when the content has none.
    static const GameInfos* ConfigurationObject();
    // The constants "QuindleConstants", or their defaults when the content has none.
    static const QuindleCustomConstants& ConfigurationConstants();
    // The internal cross-promotion component, set when the public one is enabled.
    static Handle<::Quindle::Internal::CrossPromo::CrossPromoManager> CrossPromo();
    static void SetCrossPromo(Handle<::Quindle::Internal::CrossPromo::CrossPromoManager> crossPromo);

    struct State;

private:
    static State& Current();
};

}  // namespace Quindle::Internal
