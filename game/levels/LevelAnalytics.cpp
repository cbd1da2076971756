/*
 * Forwards a level's start, win and loss to analytics, reading the variable afresh for each
 * report.
 */
#include "game/levels/LevelAnalytics.h"

#include "engine/data/TypeBuilder.h"

#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/variables/IntVariable.h"

namespace Project {

using Quindle::OrvoSDK::Analytics::AnalyticsManager;

void LevelAnalytics::Describe(TypeBuilder<LevelAnalytics>& type) {
    type.PACTUM_FIELD(_currentLevel)
        .PACTUM_METHOD(SendLevelStart)
        .PACTUM_METHOD(SendLevelWon)
        .PACTUM_METHOD(SendLevelLoss);
}

int LevelAnalytics::LevelNumber() const {
    // A stored 4 reports as level 5; without a variable, 0 stands in and level 1 is reported.
    return (_currentLevel != nullptr ? _currentLevel->Value() : 0) + 1;
}

void LevelAnalytics::SendLevelStart() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionStart();
}

// Call it before the variable advances, or the next level gets the win.
void LevelAnalytics::SendLevelWon() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionComplete();
}

void LevelAnalytics::SendLevelLoss() {
    AnalyticsManager::GetLevel(LevelNumber()).ProgressionFailed();
}

}  // namespace Project
