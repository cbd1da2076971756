/*
 * Translates the manager's reports into events of the shared AnalyticsService. Each report is
 * gated by _isInitialized, which Initialize sets after starting the service; before that, reports
 * are dropped and not queued. Install and session reports have empty bodies in the class, so they
 * produce no event here.
 */
#include "game/publisher/internal/AnalyticsServiceManager.h"

#include "game/publisher/internal/AnalyticsService.h"

namespace Quindle::Internal::Analytics {

void AnalyticsServiceManager::Initialize() {
    // The service is started before the flag opens the gate. SetIsInitialized changes only the
    // flag and does not start the service.
    AnalyticsService::Current().Initialize();
    _isInitialized = true;
}

// The impression data is not used by the ad reports; the event keeps only the action and the ad
// type.
void AnalyticsServiceManager::InterstitialShowed(const std::string& /*impressionData*/) {
    if (_isInitialized) {
        AnalyticsService::Current().AddAdEvent("show", "interstitial");
    }
}

void AnalyticsServiceManager::RewardVideoValidated(const std::string& /*impressionData*/) {
    if (_isInitialized) {
        AnalyticsService::Current().AddAdEvent("show", "rewarded_video");
    }
}

void AnalyticsServiceManager::BannerLoaded(const std::string& /*impressionData*/) {
    if (_isInitialized) {
        AnalyticsService::Current().AddAdEvent("show", "banner");
    }
}

void AnalyticsServiceManager::InAppPurchaseMade(const std::string& item, const std::string& currency,
                                                float value) {
    if (_isInitialized) {
        AnalyticsService::Current().AddBusinessEvent(item, currency, value);
    }
}

// Needs no test of its own, because CustomEvent already has the gate. The result becomes a design
// event without a value.
void AnalyticsServiceManager::SendAttResult(const std::string& eventName) {
    CustomEvent(eventName);
}

void AnalyticsServiceManager::LevelStarted(const std::string& levelName) {
    if (_isInitialized) {
        // A level that has just started has no score, so nullopt keeps the key out of the event.
        AnalyticsService::Current().AddProgressionEvent("start", levelName, std::nullopt);
    }
}

void AnalyticsServiceManager::LevelPassed(const std::string& levelName, int score) {
    if (_isInitialized) {
        // The score is always present here, even when it is 0, which sets a finished level apart
        // from a started one.
        AnalyticsService::Current().AddProgressionEvent("complete", levelName, score);
    }
}

void AnalyticsServiceManager::LevelFailed(const std::string& levelName, int score) {
    if (_isInitialized) {
        AnalyticsService::Current().AddProgressionEvent("fail", levelName, score);
    }
}

void AnalyticsServiceManager::CustomEvent(const std::string& eventName) {
    if (_isInitialized) {
        AnalyticsService::Current().AddDesignEvent(eventName, std::nullopt);
    }
}

void AnalyticsServiceManager::CustomEvent(const std::string& eventName, float eventValue) {
    if (_isInitialized) {
        AnalyticsService::Current().AddDesignEvent(eventName, eventValue);
    }
}

}  // namespace Quindle::Internal::Analytics
