/*
 * Keeps level objects by name, dropping the least recently requested one when the set is full, and
 * forwards start-up and reports to the internal analytics manager. GetLevel stamps each request
 * from a growing counter, and the stamps decide which level leaves. The list lives in the engine's
 * statics, so the static methods need no component.
 */
#include "game/publisher/sdk/AnalyticsManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

#include "game/publisher/internal/AnalyticsManager.h"
#include "game/publisher/internal/QuindleInternal.h"
#include "game/publisher/sdk/CrossPromoManager.h"
#include "game/publisher/sdk/Level.h"
#include "game/publisher/sdk/QuindleSDK.h"

namespace Quindle::OrvoSDK::Analytics {

namespace {

struct LevelList {
    struct Entry {
        // Owned here, so erasing an entry destroys its Level and ends every reference that
        // GetLevel gave out for it.
        std::unique_ptr<Level> level;
        std::uint64_t lastRequest = 0;
    };
    std::unordered_map<std::string, Entry> levels;
    // Counts requests, not levels. Each stamp is used once, so the search for the oldest entry
    // meets no ties.
    std::uint64_t requests = 0;
};

}  // namespace

ILevel& AnalyticsManager::GetLevel(int levelNumber) {
    return GetLevel(std::to_string(levelNumber));
}

ILevel& AnalyticsManager::GetLevel(const std::string& levelName) {
    LevelList& list = Engine::Current()->Statics<LevelList>();
    const std::uint64_t request = ++list.requests;
    if (const auto found = list.levels.find(levelName); found != list.levels.end()) {
        found->second.lastRequest = request;
        return *found->second.level;
    }
    // Only a name that isn't held gets this far, so asking again for a known level removes
    // nothing. For example, levels 1 to 64 requested in order have stamps 1 to 64; asking for
    // level 1 again gives it 65, and a first request for level 65 then removes level 2.
    if (list.levels.size() >= kKeptLevels) {
        // The level asked for longest ago makes room; it was started and completed long since.
        auto oldest = list.levels.begin();
        // A plain scan is enough, as it covers at most kKeptLevels entries and runs only when a
        // new level needs room.
        for (auto it = list.levels.begin(); it != list.levels.end(); ++it) {
            if (it->second.lastRequest < oldest->second.lastRequest) {
                oldest = it;
            }
        }
        list.levels.erase(oldest);
    }
    LevelList::Entry& entry = list.levels[levelName];
    // The lookup above has just made an entry with a null level, so it must be filled before it is
    // dereferenced.
    entry.level = std::make_unique<Level>(levelName, Internal::QuindleInternal::Analytics());
    entry.lastRequest = request;
    return *entry.level;
}

std::size_t AnalyticsManager::LevelCount() {
    return Engine::Current()->Statics<LevelList>().levels.size();
}

void AnalyticsManager::Initialize() {
    // The consent value of the cross-promotion service (always true in this game).
    Handle<CrossPromo::CrossPromoManager> crossPromo = QuindleSDK::CrossPromo();
    // A missing cross-promotion manager counts as consent. QuindleSDK::Awake publishes its handle
    // before calling this method, so that the question is really asked there.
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
