#include "game/levels/LevelProgressReport.h"

#include <string>

#include "engine/core/Log.h"

// Until the publisher's analytics layer is part of the game, the reports are log lines, so a run
// still shows which level started and which was completed.
namespace LevelProgressReport {

void ReportStart(int level) {
    Log::Info("LevelLoader: level " + std::to_string(level) + " started");
}

void ReportComplete(int level) {
    Log::Info("LevelLoader: level " + std::to_string(level) + " completed");
}

}  // namespace LevelProgressReport
