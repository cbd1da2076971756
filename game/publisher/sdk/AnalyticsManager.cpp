#include "game/publisher/sdk/AnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/sdk/CrossPromoManager.h"
#include "game/publisher/sdk/Level.h"
#include "game/publisher/sdk/QuindleSDK.h"

namespace Quindle::OrvoSDK::Analytics {

namespace {

struct LevelList {
    std::vector<std::unique_ptr<Level>> levels;  // in order of first request
};

}  // namespace

ILevel& AnalyticsManager::GetLevel(int levelNumber) {
    return GetLevel(std::to_string(levelNumber));
}

ILevel& AnalyticsManager::GetLevel(const std::string& levelName) {
    auto& levels = Engine::Current()->Statics<LevelList>().levels;
    for (const auto& level : levels) {
        if (level->LevelNumber() == levelName) {
            return *level;
        }
    }
    levels.push_back(std::make_unique<Level>(levelName, Internal::QuindleInternal::Analytics()));
    return *levels.back();
}

void AnalyticsManager::Initialize() {
    // The consent value of the cross-promotion service (always true in this game).
    Handle<CrossPromo::CrossPromoManager> crossPromo = QuindleSDK::CrossPromo();
    if (!crossPromo || crossPromo->GetGdprValue()) {
        Internal::QuindleInternal::Analytics().Initialize();
    }
}

void AnalyticsManager::LevelStarted(const std::string& levelName) {
    Internal::QuindleInternal::Analytics().LevelStarted(levelName);
}

void AnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    Internal::QuindleInternal::Analytics().LevelPassed(levelName, score);
}

void AnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    Internal::QuindleInternal::Analytics().LevelFailed(levelName, score);
}

void AnalyticsManager::CustomEvent(const std::string& eventName) {
    Internal::QuindleInternal::Analytics().CustomEvent(eventName);
}

void AnalyticsManager::CustomEvent(const std::string& eventName, float eventValue) {
    Internal::QuindleInternal::Analytics().CustomEvent(eventName, eventValue);
}

}  // namespace Quindle::OrvoSDK::Analytics
