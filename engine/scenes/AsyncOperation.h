#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Scene.h"
#include "engine/data/EnumNames.h"

class SceneBuilder;

enum class LoadSceneMode { Single, Additive };
PACTUM_ENUM_NAMES(LoadSceneMode, "LoadSceneMode", Single, Additive);

// One asynchronous scene load or unload, started by the SceneManager and advanced by it once per
// frame in the scene-operations step. Whoever started it may keep the shared pointer as long as it
// likes; a finished operation simply reports itself as done.
//
// progress goes from 0 to 1. A load is parsed, built a few objects per frame, and then waits at
// 0.9 for activation; an unload waits at 0.9 likewise. While allowSceneActivation is false the
// operation stays at 0.9 and is not done; once it is true, the next scene-operations step activates
// the new scene (or removes the old one), sets progress to 1 and isDone, and raises `completed`,
// once, with the operation.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    const std::string& sceneName() const { return _sceneName; }
    bool isUnload() const { return _unload; }
    // The scene being loaded or unloaded while it exists (a load's scene is not loaded until done).
    Scene* scene() const { return _scene.Get(); }

    // Raised once when the operation has finished; handlers added after that are not called.
    HandlerList<AsyncOperation&> completed;

    AsyncOperation(std::string sceneName, bool unload, LoadSceneMode mode);
    ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

private:
    friend class SceneManager;

    enum class Stage { Parse, Build, Ready, Done };

    std::string _sceneName;
    bool _unload;
    LoadSceneMode _mode;
    Stage _stage = Stage::Parse;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowSceneActivation = true;
    Handle<Scene> _scene;
    std::unique_ptr<SceneBuilder> _builder;
};
