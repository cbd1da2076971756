/*
 * Passes each game report on to a list of members, in the order they were added. Construction puts
 * an AnalyticsServiceManager in the list, and Initialize adds the attribution component if it
 * finds one, initialises the members and then sends the install and session reports through the
 * same path as the others. Every report goes through ForEachMember, which resolves each entry with
 * Member::Get and passes over those that give null. The order inside Initialize matters: a member
 * must be listed before the loop that initialises it.
 */
#include "game/publisher/internal/AnalyticsManager.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/EnginePrefs.h"

#include "game/publisher/PersistentObjects.h"
#include "game/publisher/internal/AnalyticsServiceManager.h"
#include "game/publisher/internal/AttributionManager.h"
#include "game/publisher/internal/SocialAppActivation.h"

namespace Quindle::Internal::Analytics {

// Each AddMember overload fills one of the two fields, so the owned pointer decides which kind of
// entry this is. A component needs the cross cast because Component and IAnalyticsManager are
// separate bases. A destroyed component gives null, and dynamic_cast of null is null again, so the
// caller has one test to make.
IAnalyticsManager* AnalyticsManager::Member::Get() const {
    if (owned) {
        return owned.get();
    }
    return dynamic_cast<IAnalyticsManager*>(component.Get());
}

AnalyticsManager::AnalyticsManager() {
    AddMember(std::make_unique<AnalyticsServiceManager>());
}

// Takes ownership; the member lives as long as this manager. Initialize runs its loop once, so a
// member added after that has to be initialised by whoever adds it.
void AnalyticsManager::AddMember(std::unique_ptr<IAnalyticsManager> member) {
    _analyticsManagers.push_back({std::move(member), {}});
}

void AnalyticsManager::AddMember(Component& component) {
    // Checking the cast here means that Get later returns null for a component entry only when the
    // component is gone, not because it has the wrong type.
    if (dynamic_cast<IAnalyticsManager*>(&component) == nullptr) {
        Log::Error("Analytics: " + component.Name() + " is not an analytics service and is not added",
                   &component);
        return;
    }
    _analyticsManagers.push_back({nullptr, Handle<Component>(component)});
}

void AnalyticsManager::Initialize() {
    if (_initializeRan) {
        return;
    }
    // Set before the work, so a member that calls back into Initialize returns at once instead of
    // adding and initialising everything twice.
    _initializeRan = true;
    if (GameObject* object = FindGameObject(*Engine::Current(), AttributionManager::kObjectName)) {
        if (auto* attribution = object->GetComponent<AttributionManager>()) {
            AddMember(*attribution);
        }
    }
    ForEachMember([](IAnalyticsManager& member) { member.Initialize(); });
    // A missing preference reads as 0, so the first run sends the install report and stores 1; the
    // next run reads 1 and goes straight to the session. The report comes before the store, so a
    // run that ends between them sends it again.
    if (EnginePrefs::GetInt(kAppInstalledKey, 0) != 1) {
        ApplicationInstalled();
        EnginePrefs::SetInt(kAppInstalledKey, 1);
    }
    ApplicationSession();
    ActivateSocialApp();
}

void AnalyticsManager::ActivateSocialApp() {
    SocialAppActivation& social = SocialAppActivation::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callback captures nothing and fetches the instance again, so it depends on no local of
    // this function, however late it runs.
    social.Init([] {
        SocialAppActivation& initialised = SocialAppActivation::Current();
        // Being called back does not itself mean success here, so the state is tested again before
        // activating.
        if (initialised.IsInitialized()) {
            initialised.ActivateApp();
        } else {
            Log::Warning("Social: initialisation failed; the app is not activated");
        }
    });
}

// Capturing by reference is enough in these reports: ForEachMember makes its calls before it
// returns and keeps no lambda.
void AnalyticsManager::InterstitialShowed(const std::string& impressionData) {
    ForEachMember([&](IAnalyticsManager& member) { member.InterstitialShowed(impressionData); });
}

void AnalyticsManager::RewardVideoValidated(const std::string& impressionData) {
    ForEachMember([&](IAnalyticsManager& member) { member.RewardVideoValidated(impressionData); });
}

void AnalyticsManager::BannerLoaded(const std::string& impressionData) {
    ForEachMember([&](IAnalyticsManager& member) { member.BannerLoaded(impressionData); });
}

void AnalyticsManager::InAppPurchaseMade(const std::string& item, const std::string& currency, float value) {
    ForEachMember([&](IAnalyticsManager& member) { member.InAppPurchaseMade(item, currency, value); });
}

// Does not look at the install preference. Only Initialize reads and sets it, so a direct call
// reports another install.
void AnalyticsManager::ApplicationInstalled() {
    ForEachMember([](IAnalyticsManager& member) { member.ApplicationInstalled(); });
}

void AnalyticsManager::ApplicationSession() {
    ForEachMember([](IAnalyticsManager& member) { member.ApplicationSession(); });
}

void AnalyticsManager::SendAttResult(const std::string& eventName) {
    ForEachMember([&](IAnalyticsManager& member) { member.SendAttResult(eventName); });
}

void AnalyticsManager::LevelStarted(const std::string& levelName) {
    ForEachMember([&](IAnalyticsManager& member) { member.LevelStarted(levelName); });
}

void AnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    ForEachMember([&](IAnalyticsManager& member) { member.LevelPassed(levelName, score); });
}

void AnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    ForEachMember([&](IAnalyticsManager& member) { member.LevelFailed(levelName, score); });
}

void AnalyticsManager::CustomEvent(const std::string& eventName) {
    ForEachMember([&](IAnalyticsManager& member) { member.CustomEvent(eventName); });
}

void AnalyticsManager::CustomEvent(const std::string& eventName, float eventValue) {
    ForEachMember([&](IAnalyticsManager& member) { member.CustomEvent(eventName, eventValue); });
}

}  // namespace Quindle::Internal::Analytics
