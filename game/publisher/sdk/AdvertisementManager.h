#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GameObject;

namespace Quindle::OrvoSDK::Advertisement {

// The public advertisement manager (QuindleSDK::Advertisement()): forwards to the internal
// advertisement manager, and keeps the banner's background strip, a persistent object shown while
// the banner is displayed.
//
// ShowBanner waits, checking once per frame, until the ad provider is initialised, then asks for
// the banner; when it is shown the callback runs and BannerDisplayed becomes true. With no provider
// (this game) the wait never ends. Like a routine on this component, a waiting request ends when
// the object is deactivated or destroyed.
class AdvertisementManager final : public Component {
public:
    using ShownCallback = std::function<void(bool)>;
    using DoneCallback = std::function<void()>;

    void Initialize();
    void ShowBanner(DoneCallback onDone);
    // The colour is not used: the strip keeps the colour of its resource.
    void ShowBanner(Color color, DoneCallback onDone);
    void HideBanner();
    void ShowInterstitial(ShownCallback onDone);
    void ShowRewardedVideo(ShownCallback rewardedFinished);
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();
    void ShowTestSuite();

    bool BannerDisplayed() const { return _bannerDisplayed; }
    // Only on a change: stores the value and shows or hides the background strip.
    void SetBannerDisplayed(bool displayed);
    Handle<GameObject> BannerBackground() const { return _bannerBackground; }
    // The strip object, made at creation from the resource "BannerBackground"; a front end that
    // builds its own strip sets it here. It is shown or hidden with BannerDisplayed from now on.
    void SetBannerBackground(Handle<GameObject> background);

    std::size_t PendingBannerRequests() const { return _bannerRequests.size(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void RequestBanner(DoneCallback onDone);

    Handle<GameObject> _bannerBackground;
    bool _bannerDisplayed = false;
    std::vector<DoneCallback> _bannerRequests;  // waiting for the provider to be initialised
};

}  // namespace Quindle::OrvoSDK::Advertisement
