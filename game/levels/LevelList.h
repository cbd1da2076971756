#pragma once

#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

// The level scenes in play order, written once for the whole game (content/assets/levels/Levels.json)
// and named by every LevelLoader through its _levelList: adding a level is one line here and one
// scene file. Entry 0 is level 1.
class LevelList : public Asset {
public:
    static void Describe(TypeBuilder<LevelList>& type);
    std::vector<std::string> _levelScenes;
};
