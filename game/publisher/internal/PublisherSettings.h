#pragma once

#include <optional>

#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

class GameObject;
class Scene;

namespace Quindle::Internal {

// The publisher's two settings assets, as the resources "QuindleSettings" and "QuindleConstants"
// hold them.
struct PublisherSettings {
    std::optional<GameInfos> configuration;           // none when the resource is missing
    std::optional<QuindleCustomConstants> constants;  // none when the resource is missing
};

// The one place the publisher layer reads its settings: the resources "QuindleSettings" and
// "QuindleConstants" of the current engine. The content layer has no loading of data assets by name
// yet, so for now this finds only what ProvidePublisherSettings gave the current engine (nothing by
// default).
PublisherSettings LoadPublisherSettings();

// Gives the current engine the settings LoadPublisherSettings finds (front ends with settings of
// their own, tests). Takes effect for the publisher layer only before its first use in the engine.
void ProvidePublisherSettings(PublisherSettings settings);

// A copy of the resource object "BannerBackground" at the root of `scene`, or null (logged) when
// the content has none. Like the settings, it waits for loading by name in the content layer.
GameObject* InstantiateBannerBackground(Scene& scene);

}  // namespace Quindle::Internal
