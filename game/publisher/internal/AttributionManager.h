#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

#include "game/publisher/internal/IAnalyticsManager.h"

namespace Quindle::Internal::Analytics {

// The member of the internal analytics manager that talks to the attribution service, on its own
// persistent object (found by name, kObjectName). Local stand-in: it logs what it would send as
// "Attribution: would send event "<name>" <parameters as JSON>"; level progress and custom events
// are not part of attribution and are logged as not supported.
//
// It starts with the custom attribution key of the constants when that is set, else with the key
// of the platform configuration, and the attribution app id. The key is a secret: the log says only
// where it came from.
class AttributionManager final : public Component, public IAnalyticsManager {
public:
    static constexpr const char* kObjectName = "QuindleAttribution";

    bool IsInitialized() const override { return _isInitialized; }
    void SetIsInitialized(bool initialized) override { _isInitialized = initialized; }
    void Initialize() override;
    void InterstitialShowed(const std::string& impressionData) override;
    void RewardVideoValidated(const std::string& impressionData) override;
    void BannerLoaded(const std::string& impressionData) override;
    void InAppPurchaseMade(const std::string& item, const std::string& currency, float value) override;
    void ApplicationInstalled() override;
    void ApplicationSession() override;
    void SendAttResult(const std::string& eventName) override;
    void LevelStarted(const std::string& levelName) override;
    void LevelPassed(const std::string& levelName, int score) override;
    void LevelFailed(const std::string& levelName, int score) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float eventValue) override;

private:
    void Send(std::string_view eventName, const nlohmann::ordered_json& parameters) const;
    void AdWatched(std::string_view placement, const std::string& impressionData) const;
    static void NotSupported(std::string_view operation);

    bool _isInitialized = false;
};

}  // namespace Quindle::Internal::Analytics
