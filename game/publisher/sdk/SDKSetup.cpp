/*
 * Creates the publisher's persistent objects in a fixed order. The main object doubles as the mark
 * that set-up has run, so a repeated call finds it and returns.
 */
#include "game/publisher/sdk/SDKSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include "game/publisher/PersistentObjects.h"
#include "game/publisher/internal/AnalyticsServiceObject.h"
#include "game/publisher/internal/AttributionManager.h"
#include "game/publisher/sdk/QuindleSDK.h"

namespace Quindle::OrvoSDK {

void SDKSetup::SetupSDK() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Publisher: SetupSDK needs a running engine; the publisher services are not started");
        return;
    }
    // Only this name is tested, so if that object were renamed, another call would create all
    // three objects again.
    if (Internal::FindGameObject(*engine, MainObjectName) != nullptr) {
        return;
    }
    Scene& scene = Internal::PersistentScene(*engine);
    scene.CreateGameObject(Internal::Analytics::AttributionManager::kObjectName)
        .AddComponent<Internal::Analytics::AttributionManager>();
    // The attribution object already exists when this line starts advertising and analytics; the
    // analytics service's object doesn't yet.
    scene.CreateGameObject(MainObjectName).AddComponent<QuindleSDK>();
    scene.CreateGameObject(Internal::Analytics::AnalyticsServiceObject::kObjectName)
        .AddComponent<Internal::Analytics::AnalyticsServiceObject>();
}

}  // namespace Quindle::OrvoSDK
