#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/scenes/AsyncOperation.h"

class Engine;
class GameObject;
class Object;
class Scene;

// Additive asynchronous loading and unloading of named scenes (content/scenes/<name>.json), and
// queries over the loaded ones. A scene counts as loaded once it is activated: a scene still being
// built is not found by name and not counted.
//
// A load runs over frames in the scene-operations step (step 10 of the frame): the file is read and
// parsed on the first step, then objects are built `objectsPerFrame` at a time, then the scene
// waits at progress 0.9 until its activation is allowed, and the next step activates it (Awake and
// OnEnable of its objects) and raises the operation's `completed`. Operations advance side by side;
// several finishing in the same step complete in the order they were started. Operations started
// during that step (from a completion handler, say) first advance on the next frame.
//
// A misspelled scene name is logged and gives no operation (a null pointer); so does unloading a
// scene that is not loaded.
//
// Kept across loads: KeptScene() is the one scene, named kKeptSceneName, whose objects outlive
// every scene change. A single-mode load unloads every other loaded scene but never this one, and
// an unload request for it is refused (logged). It is made, activated, on first use.
class SceneManager final : public EngineModule {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::SceneOperations); }
    void RunFrameStep(FrameStep step) override;

    static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
    Scene& KeptScene();
    bool IsKeptScene(const Scene& scene) const { return _kept.Get() == &scene; }
    // Moves a root object into the kept scene (an object under a parent is moved with its root).
    void KeepAcrossLoads(GameObject& object);

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    // The loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    std::size_t sceneCount() const;
    Scene* GetSceneAt(std::size_t index) const;
    // The scene a game object or component belongs to, or null for other objects.
    static Scene* SceneOf(const Object& object);

    // How many objects a load builds per frame (at least 1).
    void SetObjectsPerFrame(std::size_t count) { _objectsPerFrame = count > 0 ? count : 1; }

private:
    void Advance(AsyncOperation& operation);
    void AdvanceLoad(AsyncOperation& operation);
    void AdvanceUnload(AsyncOperation& operation);

    Engine& _engine;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
    std::vector<std::shared_ptr<AsyncOperation>> _finished;  // reused each step
    std::size_t _objectsPerFrame = 256;
    Handle<Scene> _kept;
};
