#pragma once

#include <functional>

#include "game/publisher/internal/GameInfos.h"

namespace Quindle::Internal::Advertisement {

enum class ConfigType { Ios = 0, Android = 1 };

// The contract of an advertising mediation provider. The game has no provider; a front end that
// links one implements this and hands it to the internal advertisement manager.
//
// Callbacks may come later (when the provider answers), always on the main thread. An empty
// callback is allowed and simply not called.
class AdvertisementBase {
public:
    using ShownCallback = std::function<void(bool)>;
    using DoneCallback = std::function<void()>;

    // Configuration: the publisher settings of the current engine (none when they are missing).
    AdvertisementBase();
    explicit AdvertisementBase(const GameInfos* configuration) : _configuration(configuration) {}
    virtual ~AdvertisementBase() = default;
    AdvertisementBase(const AdvertisementBase&) = delete;
    AdvertisementBase& operator=(const AdvertisementBase&) = delete;

    ConfigType ConfigurationType() const { return _configurationType; }
    void SetConfigurationType(ConfigType type) { _configurationType = type; }
    const GameInfos* Configuration() const { return _configuration; }
    void SetConfiguration(const GameInfos* configuration) { _configuration = configuration; }
    virtual bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool initialized) { _isInitialized = initialized; }

    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(ShownCallback onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(ShownCallback onRewardedFinished) = 0;
    virtual void ShowBanner(DoneCallback onShown) = 0;
    virtual void HideBanner(DoneCallback onHidden) = 0;
    virtual void ShowTestSuite() = 0;
    virtual void RefreshUserConsent(bool result) = 0;

private:
    ConfigType _configurationType = ConfigType::Android;
    const GameInfos* _configuration = nullptr;
    bool _isInitialized = false;
};

}  // namespace Quindle::Internal::Advertisement
