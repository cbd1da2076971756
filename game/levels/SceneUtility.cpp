/*
 * Wraps the scene manager's load and unload calls and combines them into a routine that replaces
 * one scene with another. Both operations are held back as soon as they start, and are released
 * together once the slower one has caught up and the callback has run.
 */
#include "game/levels/SceneUtility.h"

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/SceneManager.h"

namespace Project::LevelManagement {

namespace {

SceneManager& Scenes() {
    return Engine::Current()->Module<SceneManager>();
}

// Progress at which a held operation stops; waiting for 1 before the release would never end.
constexpr float kHeld = 0.9f;

}  // namespace

std::shared_ptr<AsyncOperation> SceneUtility::LoadScene(const std::string& sceneName) {
    return Scenes().LoadSceneAsync(sceneName, LoadSceneMode::Additive);
}

std::shared_ptr<AsyncOperation> SceneUtility::UnloadScene(const std::string& sceneName) {
    return Scenes().UnloadSceneAsync(sceneName);
}

// The names and the callback are taken by value because the routine goes on using them after the
// caller's arguments may be gone.
Routine SceneUtility::SwapScenes(std::string toUnload, std::string toLoad, std::function<void()> callback) {
    // Both names are checked before anything starts, so a misspelled new scene never leaves the
    // old one half gone.
    const bool loadable = Engine::Current()->Module<Resources>().Exists("scenes/" + toLoad + ".json");
    if (Scenes().GetSceneByName(toUnload) == nullptr || !loadable) {
        if (Scenes().GetSceneByName(toUnload) == nullptr) {
            UnloadScene(toUnload);  // logs which scene is missing
        }
        if (!loadable) {
            LoadScene(toLoad);  // likewise
        }
        co_return;
    }
    std::shared_ptr<AsyncOperation> unload = UnloadScene(toUnload);
    unload->SetAllowSceneActivation(false);
    std::shared_ptr<AsyncOperation> load = LoadScene(toLoad);
    load->SetAllowSceneActivation(false);
    // With the unload at 0.9 and the load at 0.4 the loop keeps waiting.
    while (unload->progress() < kHeld || load->progress() < kHeld) {
        co_await NextFrame();
    }
    if (callback) {
        callback();
    }
    unload->SetAllowSceneActivation(true);
    load->SetAllowSceneActivation(true);
}

}  // namespace Project::LevelManagement
