/*
 * Logs what would go to the attribution service. Initialize picks a key and sets the flag only if
 * there is one. Ad, purchase, install and session reports build their JSON parameters and meet in
 * Send, which writes the log line. The other reports end in NotSupported, which names the
 * operation and drops its arguments.
 */
#include "game/publisher/internal/AttributionManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#include "game/publisher/internal/QuindleInternal.h"

namespace Quindle::Internal::Analytics {

void AttributionManager::Initialize() {
    const QuindleCustomConstants& constants = QuindleInternal::ConfigurationConstants();
    // The settings can be absent, so platform may be null and is tested at each use below.
    const GameInfos* settings = QuindleInternal::ConfigurationObject();
    const GameConfiguration* platform =
        settings != nullptr ? &settings->GetConfigurationForCurrentPlatform() : nullptr;

    const bool customKey = !constants.CustomAttributionKey.empty();
    // The custom key wins over the platform key. With neither a custom key nor settings, the last
    // branch yields the empty custom key, so that case falls into the same early return as an
    // empty platform key.
    const std::string& key = customKey             ? constants.CustomAttributionKey
                             : platform != nullptr ? platform->AttributionKey
                                                   : constants.CustomAttributionKey;
    if (key.empty()) {
        // No key is how a build without the attribution service is configured: information only.
        Log::Info(
            "Attribution: no attribution key in the constants \"QuindleConstants\" or the settings "
            "\"QuindleSettings\"; the attribution service is not started",
            this);
        // Leaves _isInitialized as it was, so IsInitialized stays false after a first attempt
        // without a key.
        return;
    }
    // A custom key is enough to start without settings; the app id is then empty and the log shows
    // "".
    const std::string appId = platform != nullptr ? platform->AttributionAppId : std::string();
    // Names the source of the key and not the key itself. Keep it that way when changing this
    // message.
    Log::Info("Attribution: would start the attribution service for app id \"" + appId + "\" with " +
                  (customKey ? "the custom key of \"QuindleConstants\""
                             : "the key of the Android configuration of \"QuindleSettings\""),
              this);
    _isInitialized = true;
}

// Dumps the parameters on one line. Item names and impression data come from outside this class,
// so invalid UTF-8 is replaced; the default handler would throw from a mere log call.
void AttributionManager::Send(std::string_view eventName, const nlohmann::ordered_json& parameters) const {
    Log::Info("Attribution: would send event \"" + std::string(eventName) + "\" " +
                  parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
              this);
}

// The three ad reports differ only in placement. The impression data is stored as a JSON string
// and not parsed, so any quotes in it appear escaped in the log.
void AttributionManager::AdWatched(std::string_view placement, const std::string& impressionData) const {
    Send("ad_watched", {{"placement", placement}, {"impression", impressionData}});
}

// Static, so unlike the other messages this one is logged without the component as its context.
void AttributionManager::NotSupported(std::string_view operation) {
    Log::Info("Attribution: " + std::string(operation) + " is not supported");
}

void AttributionManager::InterstitialShowed(const std::string& impressionData) {
    AdWatched("interstitial", impressionData);
}

void AttributionManager::RewardVideoValidated(const std::string& impressionData) {
    AdWatched("rewarded_video", impressionData);
}

void AttributionManager::BannerLoaded(const std::string& impressionData) {
    AdWatched("banner", impressionData);
}

void AttributionManager::InAppPurchaseMade(const std::string& item, const std::string& currency,
                                           float value) {
    // The price goes out under the key "revenue", where the analytics service's business event
    // calls it "value".
    Send("purchase", {{"item", item}, {"currency", currency}, {"revenue", value}});
}

void AttributionManager::ApplicationInstalled() {
    Send("install", {{"value", ""}});
}

void AttributionManager::ApplicationSession() {
    Send("session", {{"value", ""}});
}

// Not an error: the manager calls every member for each report, and AnalyticsServiceManager does
// record this one.
void AttributionManager::SendAttResult(const std::string& /*eventName*/) {
    NotSupported("SendAttResult");
}

void AttributionManager::LevelStarted(const std::string& /*levelName*/) {
    NotSupported("LevelStarted");
}

void AttributionManager::LevelPassed(const std::string& /*levelName*/, int /*score*/) {
    NotSupported("LevelPassed");
}

void AttributionManager::LevelFailed(const std::string& /*levelName*/, int /*score*/) {
    NotSupported("LevelFailed");
}

void AttributionManager::CustomEvent(const std::string& /*eventName*/) {
    NotSupported("CustomEvent");
}

void AttributionManager::CustomEvent(const std::string& /*eventName*/, float /*eventValue*/) {
    NotSupported("CustomEvent");
}

}  // namespace Quindle::Internal::Analytics
