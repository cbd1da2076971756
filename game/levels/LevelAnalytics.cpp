#include "game/levels/LevelAnalytics.h"

#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/variables/IntVariable.h"

namespace Project {

using Quindle::OrvoSDK::Analytics::AnalyticsManager;

int LevelAnalytics::LevelNumber() const {
    return (_currentLevel != nullptr ? _currentLevel->Value() : 0) + 1;
}

void LevelAnalytics::SendLevelStart() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionStart();
}

void LevelAnalytics::SendLevelWon() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionComplete();
}

void LevelAnalytics::SendLevelLoss() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionFailed();
}

}  // namespace Project
