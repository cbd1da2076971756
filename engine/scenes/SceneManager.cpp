/*
 * Queues scene loads and unloads as shared operations and advances them during the SceneOperations
 * step. A load passes through Parse, Build and Ready, spending at least one step in each, while an
 * unload can finish in its first step. Lookups by name or index see only activated scenes, so a
 * scene under construction stays hidden from them. One extra scene, created on demand, holds
 * objects that must outlive Single loads; both unload requests and Single loads leave it in place.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"

namespace {

// Progress after parsing, and the share of the build; the rest up to 0.9 is the build.
constexpr float kParsed = 0.1f;
constexpr float kReady = 0.9f;

// Turns "level1" into "scenes/level1.json"; the check in LoadSceneAsync and the later read in
// AdvanceLoad must agree on this path.
std::string SceneFile(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Resources& resources = _engine.Module<Resources>();
    const std::string file = SceneFile(name);
    // Checked before queueing, so a bad name gives the caller null at once and no operation is
    // created.
    if (name.empty() || !resources.IsAllowed(file) || !resources.Exists(file)) {
        Log::Error("SceneManager: no scene named '" + std::string(name) + "' (" + file +
                   " is not in the content folder); nothing is loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(std::string(name), false, mode);
    // Parsing waits for a later SceneOperations step, which leaves the caller time to add handlers
    // or hold back activation.
    _operations.push_back(operation);
    return operation;
}

// Picks the first activated scene with that name; the overload taking a Scene then applies the
// remaining checks.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("SceneManager: cannot unload '" + std::string(name) + "': no loaded scene has that name");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

// Creates the scene on first use, and again if the handle no longer finds it.
Scene& SceneManager::KeptScene() {
    if (Scene* kept = _kept.Get()) {
        return *kept;
    }
    Scene& scene = _engine.CreateScene(kKeptSceneName);
    _kept = Handle<Scene>(scene);
    return scene;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    // Climbs to the top of the hierarchy because the root is what gets moved: passing a child
    // keeps its root as well.
    while (root->transform().parent() != nullptr) {
        root = &root->transform().parent()->gameObject();
    }
    Scene& kept = KeptScene();
    if (&root->scene() != &kept) {
        kept.MoveGameObjectHere(*root);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (IsKeptScene(scene)) {
        Log::Error("SceneManager: cannot unload '" + scene.Name() +
                   "': it holds the objects kept across loads");
        return nullptr;
    }
    // A scene still being loaded is refused here, so its load operation carries on.
    if (!scene.isActivated()) {
        Log::Error("SceneManager: cannot unload '" + scene.Name() + "': it is not loaded yet");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(scene.Name(), true, LoadSceneMode::Additive);
    operation->_scene = Handle<Scene>(scene);
    _operations.push_back(operation);
    return operation;
}

void SceneManager::RunFrameStep(FrameStep step) {
    if (step != FrameStep::SceneOperations) {
        return;
    }
    // Fixed up front: operations queued by code that runs during this step land beyond count and
    // first advance in the next step.
    const std::size_t count = _operations.size();
    for (std::size_t i = 0; i < count; ++i) {
        Advance(*_operations[i]);
    }
    // Completions in start order, after every operation of this step has advanced.
    _finished.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (_operations[i]->_done) {
            _finished.push_back(_operations[i]);
        }
    }
    if (_finished.empty()) {
        return;
    }
    // Finished operations leave the queue before their handlers run, so a handler can queue
    // another load or unload without affecting the loop below, which walks _finished. The shared
    // pointers there also keep each operation alive during its call.
    _operations.erase(
        std::remove_if(_operations.begin(), _operations.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const auto& operation) { return operation->_done; }),
        _operations.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& operation : _finished) {
        operation->completed.Invoke(*operation);
    }
    _finished.clear();
}

void SceneManager::Advance(AsyncOperation& operation) {
    if (operation._unload) {
        AdvanceUnload(operation);
    } else {
        AdvanceLoad(operation);
    }
}

void SceneManager::AdvanceLoad(AsyncOperation& operation) {
    switch (operation._stage) {
        case AsyncOperation::Stage::Parse: {
            const std::string file = SceneFile(operation._sceneName);
            // The builder lives on the operation because building may spread over many frames.
            operation._builder = std::make_unique<SceneBuilder>(_engine, file);
            if (std::optional<std::string> text = _engine.Module<Resources>().LoadText(file)) {
                operation._builder->ParseText(*text);  // a broken file gives an empty scene (logged)
            }
            // Created with false, so it stays out of the lookups until Activate is called in the
            // Ready stage.
            operation._scene = Handle<Scene>(_engine.CreateScene(operation._sceneName, false));
            operation._stage = AsyncOperation::Stage::Build;
            operation._progress = kParsed;
            return;
        }
        case AsyncOperation::Stage::Build: {
            Scene* scene = operation._scene.Get();
            if (scene == nullptr) {
                break;  // the scene was removed by someone else while it was being built
            }
            SceneBuilder& builder = *operation._builder;
            // Each call gets a budget of _objectsPerFrame, and fields are read only once Build
            // reports that it is finished. Until then progress follows the built share: 30 of 60
            // objects gives 0.1 + 0.8 * 0.5 = 0.5.
            if (builder.Build(*scene, _objectsPerFrame)) {
                builder.ReadFields(*scene);
                operation._builder.reset();
                operation._stage = AsyncOperation::Stage::Ready;
                operation._progress = kReady;
            } else {
                const float share =
                    static_cast<float>(builder.builtCount()) / static_cast<float>(builder.objectCount());
                operation._progress = kParsed + (kReady - kParsed) * share;
            }
            return;
        }
        case AsyncOperation::Stage::Ready: {
            if (!operation._allowSceneActivation) {
                return;
            }
            Scene* scene = operation._scene.Get();
            // A scene that vanished while waiting still ends the operation: it becomes done,
            // completed is raised and scene() gives null.
            if (scene == nullptr) {
                break;
            }
            if (operation._mode == LoadSceneMode::Single) {
                // Walks backwards so that removing entry i would not shift the entries still to be
                // visited. Scenes not yet activated are skipped, which lets other loads in
                // progress survive a Single load.
                for (std::size_t i = _engine.scenes().size(); i-- > 0;) {
                    Scene& other = *_engine.scenes()[i];
                    if (&other != scene && other.isActivated() && !IsKeptScene(other)) {
                        _engine.UnloadScene(other);
                    }
                }
                // Done before Activate, so code run by the activation already finds this scene set
                // as the active one. An Additive load leaves the active scene unchanged.
                _engine.SetActiveScene(*scene);
            }
            scene->Activate();
            break;
        }
        case AsyncOperation::Stage::Done:
            return;
    }
    operation._stage = AsyncOperation::Stage::Done;
    operation._progress = 1.0f;
    operation._done = true;
}

// Reports 0.9 first, which is the value seen for as long as activation is held back; otherwise the
// same call goes on to 1.
void SceneManager::AdvanceUnload(AsyncOperation& operation) {
    operation._progress = kReady;
    if (!operation._allowSceneActivation) {
        return;
    }
    // If the scene is already gone, for example through a Single load, there is nothing to remove
    // and the operation still completes.
    if (Scene* scene = operation._scene.Get()) {
        _engine.UnloadScene(*scene);
    }
    operation._stage = AsyncOperation::Stage::Done;
    operation._progress = 1.0f;
    operation._done = true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _engine.scenes()) {
        if (scene->isActivated() && scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::size_t SceneManager::sceneCount() const {
    return static_cast<std::size_t>(std::count_if(_engine.scenes().begin(), _engine.scenes().end(),
                                                  [](const auto& scene) { return scene->isActivated(); }));
}

Scene* SceneManager::GetSceneAt(std::size_t index) const {
    for (const auto& scene : _engine.scenes()) {
        // The index drops only on activated scenes, because && skips the decrement for the others.
        // With A activated, B loading and C activated, index 1 falls to 0 at A, ignores B and
        // returns C.
        if (scene->isActivated() && index-- == 0) {
            return scene.get();
        }
    }
    return nullptr;
}

// A component answers through its game object; an object of neither kind gives null.
Scene* SceneManager::SceneOf(const Object& object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        return &gameObject->scene();
    }
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        return &component->gameObject().scene();
    }
    return nullptr;
}
