/*
 * Stands between the game and an optional ad provider: a call is forwarded when a provider is set
 * and otherwise ends here. Interstitials must pass a time check first. The provider's answers to
 * interstitials and rewarded videos come back through lambdas that run the caller's callback and
 * then stamp the time which the next check reads.
 */
#include "game/publisher/internal/AdvertisementManager.h"

#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include "game/publisher/internal/AnalyticsManager.h"

namespace Quindle::Internal::Advertisement {

namespace {

constexpr const char* kNotPresent = "Advertisement configuration not present";
// The rewarded video and the test suite have always said it this way; log filters rely on it.
constexpr const char* kNoPresent = "Advertisement configuration no present";

// Calling an empty std::function throws, so the callback is tested before it is run.
void Call(const AdvertisementBase::DoneCallback& callback) {
    if (callback) {
        Guarded(nullptr, callback);
    }
}

void Answer(const AdvertisementBase::ShownCallback& callback, bool answer) {
    if (callback) {
        Guarded(nullptr, [&] { callback(answer); });
    }
}

}  // namespace

// The analytics manager and the constants are kept by reference, so both must outlive this object.
AdvertisementManager::AdvertisementManager(Analytics::AnalyticsManager& analytics,
                                           const GameInfos* configuration,
                                           const QuindleCustomConstants& constants)
    : AdvertisementBase(configuration), _analytics(analytics), _constants(constants) {}

AdvertisementManager::~AdvertisementManager() = default;

void AdvertisementManager::SetAdvertisement(std::unique_ptr<AdvertisementBase> advertisement) {
    // Replacing a provider destroys the previous one; passing null returns the manager to its
    // state without a provider.
    _advertisement = std::move(advertisement);
}

void AdvertisementManager::RecordAdShown() {
    _lastInterstitialShowed = _now();
}

bool AdvertisementManager::IsInitialized() const {
    // The provider's own state counts here, not the flag in the base class, so SetIsInitialized on
    // this manager does not change the result.
    return _advertisement != nullptr && _advertisement->IsInitialized();
}

void AdvertisementManager::Initialize() {
    if (!_advertisement) {
        // A build without an ad provider is configured so on purpose: said once at start-up as
        // information; a request for an ad made later is a warning.
        Log::Info(kNotPresent);
        return;
    }
    _advertisement->Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    if (!_advertisement) {
        Log::Warning(kNotPresent);
        return false;
    }
    return _advertisement->IsInterstitialAvailable();
}

void AdvertisementManager::ShowInterstitial(ShownCallback onShown) {
    if (!_advertisement) {
        Answer(onShown, false);
        Log::Warning(kNotPresent);
        return;
    }
    // The time is empty until a first ad has been answered, so the first interstitial is not
    // refused here. If InterstitialDelay were 30, a request after 29 seconds would be refused and
    // one after exactly 30 would go through.
    if (_lastInterstitialShowed &&
        _now() - *_lastInterstitialShowed < std::chrono::seconds(_constants.InterstitialDelay)) {
        Answer(onShown, false);
        return;
    }
    // The provider owns the callback until it answers; this manager lives as long as the engine.
    _advertisement->ShowInterstitial([this, onShown = std::move(onShown)](bool answer) {
        Answer(onShown, answer);
        // Stamped whatever the answer was, so an answer of false starts the delay as well.
        RecordAdShown();
    });
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    if (!_advertisement) {
        Log::Warning(kNotPresent);
        return false;
    }
    return _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowRewardedVideo(ShownCallback onRewardedFinished) {
    if (!_advertisement) {
        Answer(onRewardedFinished, false);
        Log::Warning(kNoPresent);
        return;
    }
    _advertisement->ShowRewardedVideo(
        [this, onRewardedFinished = std::move(onRewardedFinished)](bool answer) {
            Answer(onRewardedFinished, answer);
            // A rewarded video is not subject to the delay itself, but it restarts the delay for
            // the next interstitial.
            RecordAdShown();
        });
}

void AdvertisementManager::ShowBanner(DoneCallback onShown) {
    if (!_advertisement) {
        Call(onShown);
        Log::Warning(kNotPresent);
        return;
    }
    // The analytics event goes out before the caller's callback, and only once the provider
    // reports the banner; the path without a provider sends no event.
    _advertisement->ShowBanner([this, onShown = std::move(onShown)] {
        _analytics.BannerLoaded("");
        Call(onShown);
    });
}

void AdvertisementManager::HideBanner(DoneCallback onHidden) {
    if (_advertisement) {
        _advertisement->HideBanner(std::move(onHidden));
    }
}

void AdvertisementManager::ShowTestSuite() {
    // There is no callback to answer here, so the warning is the only sign that nothing opened.
    if (!_advertisement) {
        Log::Warning(kNoPresent);
        return;
    }
    _advertisement->ShowTestSuite();
}

void AdvertisementManager::RefreshUserConsent(bool result) {
    if (_advertisement) {
        _advertisement->RefreshUserConsent(result);
    }
}

}  // namespace Quindle::Internal::Advertisement
