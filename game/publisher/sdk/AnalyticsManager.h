#pragma once

#include <string>

#include "engine/core/Component.h"

#include "game/publisher/sdk/ILevel.h"

namespace Quindle::OrvoSDK::Analytics {

// The public analytics manager (QuindleSDK::Analytics()): level objects for the game's progress
// reports, and reports forwarded to the internal analytics manager.
//
// The level objects are class-wide, one set per engine, found by name in constant time, so the
// start and the completion of one level share one object and its start time. The set is bounded:
// it keeps the kKeptLevels levels requested most recently, and a request for a new level beyond
// that releases the one requested longest ago (a game that loops through levels for hours would
// otherwise keep one object per level number it ever reached). So a returned level is for use at
// once, not to be kept. GetLevel is static and works before start-up; its reports go nowhere until
// the analytics services are initialised.
class AnalyticsManager final : public Component {
public:
    static constexpr std::size_t kKeptLevels = 64;

    // The level for that number (its decimal text), made on first request and reused afterwards.
    static ILevel& GetLevel(int levelNumber);
    // The same by name: GetLevel("3") is GetLevel(3).
    static ILevel& GetLevel(const std::string& levelName);
    // How many level objects are held now (at most kKeptLevels).
    static std::size_t LevelCount();

    // Starts the internal analytics services when the player's consent allows it.
    void Initialize();

    void LevelStarted(const std::string& levelName);
    void LevelPassed(const std::string& levelName, int score);
    void LevelFailed(const std::string& levelName, int score);
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float eventValue);
};

}  // namespace Quindle::OrvoSDK::Analytics
