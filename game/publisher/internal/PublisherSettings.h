#pragma once

class GameObject;
class Scene;

namespace Quindle::Internal {

class GameInfos;
class QuindleCustomConstants;

// The one place the publisher layer finds its settings: the data assets "QuindleSettings"
// (GameInfos) and "QuindleConstants" (QuindleCustomConstants) of the current engine's asset
// database; null for each one the content does not have.
const GameInfos* FindPublisherSettings();
const QuindleCustomConstants* FindPublisherConstants();

// A copy of the prefab "BannerBackground" at the root of `scene`, with the height of its first UI
// image set to `height` (its width unchanged); or null (logged) when the content has none.
GameObject* InstantiateBannerBackground(Scene& scene, float height);

}  // namespace Quindle::Internal
