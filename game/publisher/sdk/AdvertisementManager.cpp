#include "game/publisher/sdk/AdvertisementManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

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
    // The strip's height (QuindleCustomConstants::BannerHeight) is given to its first UI image when
    // the resource exists; then it is hidden until a banner shows.
    if (GameObject* background =
            Internal::InstantiateBannerBackground(Internal::PersistentScene(*Engine::Current()))) {
        _bannerBackground = background;
        background->SetActive(false);
    }
}

void AdvertisementManager::Initialize() {
    InternalManager().Initialize();
}

void AdvertisementManager::ShowBanner(DoneCallback onDone) {
    if (InternalManager().IsInitialized()) {
        RequestBanner(std::move(onDone));
    } else {
        _bannerRequests.push_back(std::move(onDone));
    }
}

void AdvertisementManager::ShowBanner(Color /*color*/, DoneCallback onDone) {
    ShowBanner(std::move(onDone));
}

void AdvertisementManager::Update() {
    if (_bannerRequests.empty() || !InternalManager().IsInitialized()) {
        return;
    }
    std::vector<DoneCallback> ready = std::move(_bannerRequests);
    _bannerRequests.clear();
    for (DoneCallback& onDone : ready) {
        RequestBanner(std::move(onDone));
    }
}

void AdvertisementManager::OnDisable() {
    // Deactivation ends the waits; disabling the component alone only pauses them.
    if (!gameObject().activeInHierarchy() || IsDestroyPending()) {
        _bannerRequests.clear();
    }
}

void AdvertisementManager::RequestBanner(DoneCallback onDone) {
    Handle<AdvertisementManager> self(this);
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
    if (displayed == _bannerDisplayed) {
        return;
    }
    _bannerDisplayed = displayed;
    if (GameObject* background = _bannerBackground.Get()) {
        background->SetActive(displayed);
    }
}

void AdvertisementManager::SetBannerBackground(Handle<GameObject> background) {
    _bannerBackground = background;
    if (GameObject* object = _bannerBackground.Get()) {
        object->SetActive(_bannerDisplayed);
    }
}

}  // namespace Quindle::OrvoSDK::Advertisement
