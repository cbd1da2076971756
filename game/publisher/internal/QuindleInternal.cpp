/*
 * Keeps the settings, constants and internal managers of one engine in a single State held by that
 * engine, and hands out access to its members. Every accessor goes through Current(), so the first
 * call to any of them builds the whole State, not just the part asked for.
 */
#include "game/publisher/internal/QuindleInternal.h"

#include "engine/core/Engine.h"

#include "game/publisher/internal/AdvertisementManager.h"
#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/CrossPromoManager.h"
#include "game/publisher/internal/PublisherSettings.h"

namespace Quindle::Internal {

// Member order is construction order: the managers read the settings.
struct QuindleInternal::State {
    const GameInfos* configuration = FindPublisherSettings();
    QuindleCustomConstants defaultConstants;  // used when the content has none
    // Must stay below defaultConstants, because it may hold that member's address. For the same
    // reason a copied or moved State would still point into the old one.
    const QuindleCustomConstants* constants = FindConstantsOr(defaultConstants);
    Analytics::AnalyticsManager analytics;
    // The configuration may be null here, but the constants may not: FindConstantsOr falls back to
    // the defaults, so this dereference has an object.
    Advertisement::AdvertisementManager advertisement{analytics, configuration, *constants};
    Handle<CrossPromo::CrossPromoManager> crossPromo;

    static const QuindleCustomConstants* FindConstantsOr(const QuindleCustomConstants& defaults) {
        const QuindleCustomConstants* found = FindPublisherConstants();
        return found != nullptr ? found : &defaults;
    }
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
    return Current().configuration;
}

const QuindleCustomConstants& QuindleInternal::ConfigurationConstants() {
    return *Current().constants;
}

Handle<CrossPromo::CrossPromoManager> QuindleInternal::CrossPromo() {
    return Current().crossPromo;
}

void QuindleInternal::SetCrossPromo(Handle<CrossPromo::CrossPromoManager> crossPromo) {
    // One handle is kept per engine, so the last component set replaces the one before it.
    Current().crossPromo = crossPromo;
}

}  // namespace Quindle::Internal
