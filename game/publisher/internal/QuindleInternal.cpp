#include "game/publisher/internal/QuindleInternal.h"

#include <optional>

#include "engine/core/Engine.h"

#include "game/publisher/internal/AdvertisementManager.h"
#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/CrossPromoManager.h"
#include "game/publisher/internal/PublisherSettings.h"

namespace Quindle::Internal {

// Member order is construction order: the managers read the settings.
struct QuindleInternal::State {
    PublisherSettings settings = LoadPublisherSettings();
    QuindleCustomConstants constants = settings.constants.value_or(QuindleCustomConstants{});
    Analytics::AnalyticsManager analytics;
    Advertisement::AdvertisementManager advertisement{
        analytics, settings.configuration ? &*settings.configuration : nullptr, constants};
    Handle<CrossPromo::CrossPromoManager> crossPromo;
};

QuindleInternal::State& QuindleInternal::Current() {
    return Engine::Current()->Statics<State>();
}

Analytics::AnalyticsManager& QuindleInternal::Analytics() {
    return Current().analytics;
}

Advertisement::AdvertisementManager& QuindleInternal::Advertisement() {
    return Current().advertisement;
}

const GameInfos* QuindleInternal::ConfigurationObject() {
    const State& state = Current();
    return state.settings.configuration ? &*state.settings.configuration : nullptr;
}

const QuindleCustomConstants& QuindleInternal::ConfigurationConstants() {
    return Current().constants;
}

Handle<CrossPromo::CrossPromoManager> QuindleInternal::CrossPromo() {
    return Current().crossPromo;
}

void QuindleInternal::SetCrossPromo(Handle<CrossPromo::CrossPromoManager> crossPromo) {
    Current().crossPromo = crossPromo;
}

}  // namespace Quindle::Internal
