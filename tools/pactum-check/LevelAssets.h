#pragma once

#include <string>
#include <vector>

class Engine;

// Each level keeps its own state in assets named for it (Level<N>Characters, the characters still
// to win; Level<N>Completed, its completion flag). A level scene that names another level's asset
// shares that state: winning one level's characters counts for the other, and one completion
// finishes both. Every such use is a problem ("file: object path: Type.field: message"), for each
// level scene of a level list after the first that names the asset.
std::vector<std::string> CheckLevelAssets(Engine& engine);
