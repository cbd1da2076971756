#include "game/publisher/internal/PublisherSettings.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Quindle::Internal {

namespace {

struct ProvidedSettings {
    PublisherSettings settings;
};

}  // namespace

PublisherSettings LoadPublisherSettings() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Statics<ProvidedSettings>().settings : PublisherSettings{};
}

void ProvidePublisherSettings(PublisherSettings settings) {
    if (Engine* engine = Engine::Current()) {
        engine->Statics<ProvidedSettings>().settings = std::move(settings);
    }
}

GameObject* InstantiateBannerBackground(Scene& /*scene*/) {
    Log::Warning(
        "Advertisement: the resource \"BannerBackground\" is not in the content; the banner shows "
        "without its background strip");
    return nullptr;
}

}  // namespace Quindle::Internal
