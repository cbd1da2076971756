#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scenes/AsyncOperation.h"

namespace Project::LevelManagement {

// Additive scene loads and unloads on the current engine's scene manager, and a swap of two scenes
// whose two changes become visible in the same frame.
class SceneUtility {
public:
    // Null when the name is misspelled (the scene manager logs it).
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& sceneName);
    // Null when no loaded scene has that name (the scene manager logs it).
    static std::shared_ptr<AsyncOperation> UnloadScene(const std::string& sceneName);

    // A routine for the caller to start on one of its components: starts unloading `toUnload` and
    // loading `toLoad`, both held back, waits (one frame at a time) until both stand at 0.9, then
    // calls `callback` and lets both go. The callback runs while both scenes are as they were;
    // the old scene is removed and the new one activated in the scene operations of that frame.
    // If either scene cannot be found the manager's message is all that happens: nothing is
    // unloaded, nothing loaded, and the callback is not called.
    static Routine SwapScenes(std::string toUnload, std::string toLoad, std::function<void()> callback);
};

}  // namespace Project::LevelManagement
