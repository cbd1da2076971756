#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "game/publisher/internal/AdvertisementBase.h"
#include "game/publisher/internal/QuindleCustomConstants.h"

namespace Quindle::Internal::Analytics {
class AnalyticsManager;
}

namespace Quindle::Internal::Advertisement {

// The internal advertisement manager: wraps one provider (none in this game) and keeps the least
// time between two interstitials.
//
// With no provider every request is answered at once: the interstitial and the rewarded video with
// false, the banner with its callback and no banner; each logs "Advertisement configuration not
// present" (the rewarded video and the test suite "Advertisement configuration no present").
//
// With a provider, an interstitial asked for less than InterstitialDelay seconds after the last
// interstitial or rewarded video was answered is refused (false) without asking the provider. The
// time is kept on a monotonic clock, so changes of the device's clock or of daylight saving time
// neither block nor hurry the next ad.
class AdvertisementManager final : public AdvertisementBase {
public:
    using Clock = std::chrono::steady_clock;

    AdvertisementManager(Analytics::AnalyticsManager& analytics, const GameInfos* configuration,
                         const QuindleCustomConstants& constants);
    ~AdvertisementManager() override;

    // The provider to wrap (a front end's mediation provider, or a test's).
    void SetAdvertisement(std::unique_ptr<AdvertisementBase> advertisement);
    AdvertisementBase* advertisement() const { return _advertisement.get(); }
    // The clock the delay between interstitials is measured on (tests step it by hand).
    void SetClock(std::function<Clock::time_point()> now) { _now = std::move(now); }

    bool IsInitialized() const override;
    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(ShownCallback onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(ShownCallback onRewardedFinished) override;
    void ShowBanner(DoneCallback onShown) override;
    void HideBanner(DoneCallback onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool result) override;

private:
    void RecordAdShown();

    Analytics::AnalyticsManager& _analytics;
    const QuindleCustomConstants& _constants;
    std::unique_ptr<AdvertisementBase> _advertisement;
    std::optional<Clock::time_point> _lastInterstitialShowed;  // none: as long ago as can be
    std::function<Clock::time_point()> _now = [] {
        return Clock::now();
    };
};

}  // namespace Quindle::Internal::Advertisement
