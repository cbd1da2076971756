#pragma once

// Where the level loader's analytics reports go: the start and the completion of a level number,
// passed on unchanged.
namespace LevelProgressReport {

void ReportStart(int level);
void ReportComplete(int level);

}  // namespace LevelProgressReport
