#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

class GameObject;

namespace Quindle::OrvoSDK::Advertisement {

// The public advertisement manager (QuindleSDK::Advertisement()): forwards to the internal
// advertisement manager, and keeps the banner's background strip, a persistent object shown while
// the banner is displayed.
//
// ShowBanner starts a routine on this component that waits, checking once per frame from the next
// one, until the ad provider is initialised, then asks for the banner; when it is shown the callback
// runs and BannerDisplayed becomes true. With no provider (this game) the wait never ends; like any
// routine it ends when the object is deactivated or destroyed.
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

protected:
    void Awake() override;

private:
    Routine ShowBannerWhenReady(DoneCallback onDone);

    Handle<GameObject> _bannerBackground;
    bool _bannerDisplayed = false;
};

}  // namespace Quindle::OrvoSDK::Advertisement
