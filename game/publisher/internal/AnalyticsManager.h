#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

#include "game/publisher/internal/IAnalyticsManager.h"

class Component;

namespace Quindle::Internal::Analytics {

// The internal analytics manager: calls each report on every member (one per outside analytics
// service) in list order. It starts with the analytics service manager as its only member; at
// initialisation it adds the attribution manager of the persistent attribution object, initialises
// every member, sends the install event on the first run only (the engine preference
// "AppInstalledEventFired"), the session event on every run, and activates the app with the social
// platform.
//
// With no member, or members not yet initialised, a report goes nowhere. A member that is a scene
// component is held by handle and skipped once destroyed.
class AnalyticsManager {
public:
    static constexpr const char* kAppInstalledKey = "AppInstalledEventFired";

    AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Runs once per engine; later calls do nothing.
    void Initialize();

    void AddMember(std::unique_ptr<IAnalyticsManager> member);
    // `component` must also implement IAnalyticsManager.
    void AddMember(Component& component);
    std::size_t MemberCount() const { return _analyticsManagers.size(); }

    void InterstitialShowed(const std::string& impressionData);
    void RewardVideoValidated(const std::string& impressionData);
    void BannerLoaded(const std::string& impressionData);
    void InAppPurchaseMade(const std::string& item, const std::string& currency, float value);
    void ApplicationInstalled();
    void ApplicationSession();
    void SendAttResult(const std::string& eventName);
    void LevelStarted(const std::string& levelName);
    void LevelPassed(const std::string& levelName, int score);
    void LevelFailed(const std::string& levelName, int score);
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float eventValue);

private:
    // A member owned here, or a scene component held by handle.
    struct Member {
        std::unique_ptr<IAnalyticsManager> owned;
        Handle<Component> component;
        IAnalyticsManager* Get() const;
    };

    template <class F>
    void ForEachMember(F&& call) {
        for (std::size_t i = 0; i < _analyticsManagers.size(); ++i) {
            if (IAnalyticsManager* member = _analyticsManagers[i].Get()) {
                call(*member);
            }
        }
    }
    static void ActivateSocialApp();

    std::vector<Member> _analyticsManagers;
    bool _initializeRan = false;
};

}  // namespace Quindle::Internal::Analytics
