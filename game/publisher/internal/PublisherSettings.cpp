/*
 * Looks up the two publisher assets by type and fixed name, and makes the banner's background
 * strip from a prefab. The lookups keep no result, so each call asks the current asset database
 * again.
 */
#include "game/publisher/internal/PublisherSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "game/publisher/internal/GameInfos.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

namespace Quindle::Internal {

const GameInfos* FindPublisherSettings() {
    return AssetDatabase::Current().Find<GameInfos>("QuindleSettings");
}

const QuindleCustomConstants* FindPublisherConstants() {
    return AssetDatabase::Current().Find<QuindleCustomConstants>("QuindleConstants");
}

GameObject* InstantiateBannerBackground(Scene& scene, float height) {
    Prefab* prefab = Engine::Current()->Module<PrefabLibrary>().Load("BannerBackground");
    // A prefab without a root is treated like a missing one, since there would be nothing to copy.
    // Callers must accept null and show the banner alone.
    if (prefab == nullptr || prefab->root() == nullptr) {
        Log::Warning(
            "Advertisement: the prefab \"BannerBackground\" is not in the content; the banner shows "
            "without its background strip");
        return nullptr;
    }
    GameObject& background = prefab->Instantiate(scene);
    // Without an image the copy is still returned, at the height the prefab gave it.
    if (Image* image = background.GetComponentInChildren<Image>(true)) {
        RectTransform& rect = image->rectTransform();
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
    return &background;
}

}  // namespace Quindle::Internal
