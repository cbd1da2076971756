#pragma once

#include <string>

#include "game/publisher/sdk/ILevel.h"

namespace Quindle::Internal::Analytics {
class AnalyticsManager;
}

namespace Quindle::OrvoSDK::Analytics {

// A level requested by number or name. Its formatted name is "Level_" + the text, the text first
// left-padded with '0' to 4 characters when it is all decimal digits: 7 is "Level_0007", 12345 is
// "Level_12345", "bonus" is "Level_bonus".
class Level final : public ILevel {
public:
    Level(std::string levelNumber, Internal::Analytics::AnalyticsManager& analyticsManager);

    const std::string& LevelNumber() const { return _levelNumber; }
    const std::string& FormattedLevelNumber() const { return _formattedLevelNumber; }

    void ProgressionStart() override;
    void ProgressionComplete() override;
    void ProgressionFailed() override;
    void PostTime() override;
    void Score(int score) override;
    void Progression(float percentage) override;
    void EarnMoney(float earnedValue, float totalValue) override;
    void Reset() override;
    void Skip() override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float eventValue) override;

    static std::string FormatLevelName(const std::string& levelNumber);

private:
    Internal::Analytics::AnalyticsManager& _analyticsManager;  // per engine, outlives every level
    std::string _levelNumber;
    std::string _formattedLevelNumber;
    float _levelStartedDate = 0.0f;  // unscaled seconds since start-up, at the last start
};

}  // namespace Quindle::OrvoSDK::Analytics
