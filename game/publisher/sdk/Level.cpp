/*
 * Turns a level's progress calls into reports to the internal analytics manager, under a name
 * formatted once at construction. Start, completion and failure have their own reports; the rest
 * are custom events that use the level's name alone or joined to a label. ProgressionStart stores
 * the time that PostTime subtracts, so it has to come first for the duration to be the level's
 * own.
 */
#include "game/publisher/sdk/Level.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

#include "game/publisher/internal/AnalyticsManager.h"

namespace Quindle::OrvoSDK::Analytics {

std::string Level::FormatLevelName(const std::string& levelNumber) {
    // An empty text also counts as all digits and gives "Level_0000", while "-5" fails on its sign
    // and stays "Level_-5".
    const bool digits =
        std::all_of(levelNumber.begin(), levelNumber.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::string name = "Level_";
    // The size test also protects the subtraction: size() is unsigned, so 4 - 5 would wrap to a
    // huge count. "12" gets 4 - 2 = 2 zeros and becomes "Level_0012".
    if (digits && levelNumber.size() < 4) {
        name.append(4 - levelNumber.size(), '0');
    }
    return name + levelNumber;
}

// The name is formatted from the member, since the parameter has been moved from by then. This
// needs _levelNumber to stay declared before _formattedLevelNumber.
Level::Level(std::string levelNumber, Internal::Analytics::AnalyticsManager& analyticsManager)
    : _analyticsManager(analyticsManager),
      _levelNumber(std::move(levelNumber)),
      _formattedLevelNumber(FormatLevelName(_levelNumber)) {}

void Level::ProgressionStart() {
    // Every start overwrites the last one, so a replayed level is timed from its latest start.
    _levelStartedDate = Time::unscaledTime();
    _analyticsManager.LevelStarted(_formattedLevelNumber);
}

void Level::ProgressionComplete() {
    _analyticsManager.LevelPassed(_formattedLevelNumber, 0);
    PostTime();
}

void Level::ProgressionFailed() {
    _analyticsManager.LevelFailed(_formattedLevelNumber, 0);
    PostTime();
}

void Level::PostTime() {
    // A start at 12.5 s and a post at 40 s report 27.5. With no start recorded, the subtracted
    // value is 0.
    _analyticsManager.CustomEvent("Time:" + _formattedLevelNumber, Time::unscaledTime() - _levelStartedDate);
}

void Level::Score(int score) {
    // A float holds whole numbers exactly up to 16,777,216; a larger score may be rounded.
    _analyticsManager.CustomEvent(_formattedLevelNumber, static_cast<float>(score));
}

void Level::Progression(float percentage) {
    _analyticsManager.CustomEvent("Progression:" + _formattedLevelNumber, percentage);
}

void Level::EarnMoney(float earnedValue, float totalValue) {
    _analyticsManager.CustomEvent("ClaimableMoney:" + _formattedLevelNumber, earnedValue);
    _analyticsManager.CustomEvent("TotalMoney:" + _formattedLevelNumber, totalValue);
}

void Level::Reset() {
    // Sends the same event as Score(0): the bare level name with the value 0.
    _analyticsManager.CustomEvent(_formattedLevelNumber, 0.0f);
}

void Level::Skip() {
    _analyticsManager.CustomEvent("Skip:" + _formattedLevelNumber, 0.0f);
}

void Level::CustomEvent(const std::string& eventName) {
    // The level comes first here: "won" on level 7 is sent as "Level_0007:won", whereas Skip sends
    // "Skip:Level_0007".
    _analyticsManager.CustomEvent(_formattedLevelNumber + ":" + eventName);
}

void Level::CustomEvent(const std::string& eventName, float eventValue) {
    _analyticsManager.CustomEvent(_formattedLevelNumber + ":" + eventName, eventValue);
}

}  // namespace Quindle::OrvoSDK::Analytics
