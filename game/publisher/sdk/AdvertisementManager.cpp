/*
 * Passes ad requests to the internal manager and keeps the background strip in step with the
 * banner. Awake makes the strip inactive, ShowBanner waits in a routine and marks the banner
 * displayed when the answer comes, and HideBanner clears that mark. The strip's active state
 * follows _bannerDisplayed, whether the flag changes or the strip is replaced.
 */
#include "game/publisher/sdk/AdvertisementManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/routines/Waits.h"

#include "game/publisher/PersistentObjects.h"
#include "game/publisher/internal/AdvertisementManager.h"
#include "game/publisher/internal/PublisherSettings.h"
#include "game/publisher/internal/QuindleInternal.h"

namespace Quindle::OrvoSDK::Advertisement {

namespace {

Internal::Advertisement::AdvertisementManager& InternalManager() {
    return Internal::QuindleInternal::Advertisement();
}

}  // namespace

void AdvertisementManager::Awake() {
    // Hidden until a banner shows.
    const auto height = static_cast<float>(Internal::QuindleInternal::ConfigurationConstants().BannerHeight);
    // When no strip can be made the handle stays empty, and later display changes then update only
    // the flag.
    if (GameObject* background =
            Internal::InstantiateBannerBackground(Internal::PersistentScene(*Engine::Current()), height)) {
        _bannerBackground = background;
        background->SetActive(false);
    }
}

void AdvertisementManager::Initialize() {
    InternalManager().Initialize();
}

void AdvertisementManager::ShowBanner(DoneCallback onDone) {
    // Each call starts a routine of its own, so two calls made before the provider is ready lead
    // to two requests, each with its own callback.
    StartRoutine(*this, ShowBannerWhenReady(std::move(onDone)));
}

void AdvertisementManager::ShowBanner(Color /*color*/, DoneCallback onDone) {
    ShowBanner(std::move(onDone));
}

Routine AdvertisementManager::ShowBannerWhenReady(DoneCallback onDone) {
    co_await WaitUntil([] { return InternalManager().IsInitialized(); });
    // The provider may answer after this routine and even this component are gone.
    Handle<AdvertisementManager> self(this);
    // The caller's callback comes first and doesn't depend on the component, so it runs even when
    // self.Get() would give null. While it runs, BannerDisplayed() still has its earlier value.
    InternalManager().ShowBanner([self, onDone = std::move(onDone)] {
        if (onDone) {
            Guarded(nullptr, onDone);
        }
        if (AdvertisementManager* manager = self.Get()) {
            manager->SetBannerDisplayed(true);
        }
    });
}

void AdvertisementManager::HideBanner() {
    // The empty callback means that no answer is awaited: the strip is hidden in this same call.
    InternalManager().HideBanner({});
    SetBannerDisplayed(false);
}

void AdvertisementManager::ShowInterstitial(ShownCallback onDone) {
    InternalManager().ShowInterstitial(std::move(onDone));
}

void AdvertisementManager::ShowRewardedVideo(ShownCallback rewardedFinished) {
    InternalManager().ShowRewardedVideo(std::move(rewardedFinished));
}

bool AdvertisementManager::IsInterstitialAvailable() {
    return InternalManager().IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return InternalManager().IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowTestSuite() {
    InternalManager().ShowTestSuite();
}

void AdvertisementManager::SetBannerDisplayed(bool displayed) {
    // Returning early relies on the strip already matching the flag, which Awake and
    // SetBannerBackground see to.
    if (displayed == _bannerDisplayed) {
        return;
    }
    _bannerDisplayed = displayed;
    if (GameObject* background = _bannerBackground.Get()) {
        background->SetActive(displayed);
    }
}

// The new strip has to take the current state here, because SetBannerDisplayed does nothing until
// the value changes. If the banner is already displayed, the strip turns active at once. The strip
// held before is left as it is.
void AdvertisementManager::SetBannerBackground(Handle<GameObject> background) {
    _bannerBackground = background;
    if (GameObject* object = _bannerBackground.Get()) {
        object->SetActive(_bannerDisplayed);
    }
}

}  // namespace Quindle::OrvoSDK::Advertisement
