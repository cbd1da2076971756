/*
 * At start, walks the required scene names and requests a load for each one that is neither known
 * to the scene manager nor already on its way. The table of operations sits in the engine's
 * statics, so managers in different scenes consult the same one. For a load it starts itself, a
 * routine copies the progress into the matching variable.
 */
#include "game/levels/SceneDependencyManager.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/SceneManager.h"

#include "game/levels/SceneUtility.h"
#include "game/variables/FloatVariable.h"

namespace {

struct SceneDependencyStatics {
    std::unordered_map<std::string, std::shared_ptr<AsyncOperation>> loadingOperations;
};

}  // namespace

std::unordered_map<std::string, std::shared_ptr<AsyncOperation>>&
SceneDependencyManager::LoadingOperations() {
    return Engine::Current()->Statics<SceneDependencyStatics>().loadingOperations;
}

void SceneDependencyManager::Start() {
    auto& loading = LoadingOperations();
    SceneManager& scenes = Engine::Current()->Module<SceneManager>();
    for (std::size_t i = 0; i < _requiredScenes.size(); ++i) {
        const std::string& name = _requiredScenes[i];
        if (scenes.GetSceneByName(name) != nullptr) {
            continue;
        }
        auto found = loading.find(name);
        // A finished operation does not block: a scene that was loaded and later unloaded still
        // has its old entry here, and has to be loaded afresh.
        if (found != loading.end() && found->second && !found->second->isDone()) {
            continue;
        }
        std::shared_ptr<AsyncOperation> operation = Project::LevelManagement::SceneUtility::LoadScene(name);
        if (!operation) {
            continue;  // a misspelled name: the scene manager has said so
        }
        loading[name] = operation;
        // With three scenes and one variable, only the load of scene 0 is reported.
        if (i < _loadProgress.size() && _loadProgress[i] != nullptr) {
            StartRoutine(*this, UpdateLoadProgress(operation, _loadProgress[i]));
        }
    }
}

// The shared pointer is taken by value, so the suspended routine keeps the operation alive even
// after its table entry is replaced.
Routine SceneDependencyManager::UpdateLoadProgress(std::shared_ptr<AsyncOperation> asyncOperation,
                                                   FloatVariable* loadProgress) {
    loadProgress->SetValue(asyncOperation->progress());
    while (asyncOperation->progress() < 1.0f) {
        co_await WaitForEndOfFrame();
        loadProgress->SetValue(asyncOperation->progress());
    }
}

void SceneDependencyManager::Describe(TypeBuilder<SceneDependencyManager>& type) {
    type.PACTUM_FIELD(_requiredScenes).PACTUM_FIELD(_loadProgress);
}
