#pragma once

#include "game/publisher/internal/IAnalyticsManager.h"

namespace Quindle::Internal::Analytics {

// The member of the internal analytics manager that talks to the game analytics service: level
// progress as progression events, custom events as design events, shown ads as ad events. Until it
// is initialised every report is dropped.
class AnalyticsServiceManager final : public IAnalyticsManager {
public:
    bool IsInitialized() const override { return _isInitialized; }
    void SetIsInitialized(bool initialized) override { _isInitialized = initialized; }
    void Initialize() override;
    void InterstitialShowed(const std::string& impressionData) override;
    void RewardVideoValidated(const std::string& impressionData) override;
    void BannerLoaded(const std::string& impressionData) override;
    void InAppPurchaseMade(const std::string& item, const std::string& currency, float value) override;
    void ApplicationInstalled() override {}
    void ApplicationSession() override {}
    void SendAttResult(const std::string& eventName) override;
    void LevelStarted(const std::string& levelName) override;
    void LevelPassed(const std::string& levelName, int score) override;
    void LevelFailed(const std::string& levelName, int score) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float eventValue) override;

private:
    bool _isInitialized = false;
};

}  // namespace Quindle::Internal::Analytics
