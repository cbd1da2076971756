#pragma once

#include <string>

namespace Quindle::OrvoSDK::Analytics {

// One level as the game reports its progress: got from AnalyticsManager::GetLevel, then told when
// it starts, is completed or fails. Every report goes to each internal analytics service under the
// level's formatted name ("Level_0007").
class ILevel {
public:
    virtual ~ILevel() = default;

    // Records the start time (unscaled), then reports the start.
    virtual void ProgressionStart() = 0;
    // Reports completion with score 0, then the time event.
    virtual void ProgressionComplete() = 0;
    // Reports failure with score 0, then the time event.
    virtual void ProgressionFailed() = 0;
    // The time event: "Time:" + name, with the seconds since the recorded start.
    virtual void PostTime() = 0;
    virtual void Score(int score) = 0;
    virtual void Progression(float percentage) = 0;
    virtual void EarnMoney(float earnedValue, float totalValue) = 0;
    virtual void Reset() = 0;
    virtual void Skip() = 0;
    virtual void CustomEvent(const std::string& eventName) = 0;
    virtual void CustomEvent(const std::string& eventName, float eventValue) = 0;
};

}  // namespace Quindle::OrvoSDK::Analytics
