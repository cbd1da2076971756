#include "game/scenes/SceneUnloader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/SceneManager.h"

void SceneUnloader::UnloadScene(const Callback& onDone) {
    if (_unloadOperation && !_unloadOperation->isDone()) {
        return;
    }
    StartRoutine(*this, UnloadOwnScene(onDone));
}

Routine SceneUnloader::UnloadOwnScene(Callback onDone) {
    _unloadOperation = Engine::Current()->Module<SceneManager>().UnloadSceneAsync(gameObject().scene());
    if (!_unloadOperation) {
        co_return;
    }
    _unloadOperation->completed += onDone;
    // The unload destroys this object, which ends the routine; the wait matters only when the
    // unload is held back by someone else. (A plain frame loop: no awaitable temporary holding a
    // shared pointer, which GCC 12 mishandles inside co_await.)
    const std::shared_ptr<AsyncOperation> operation = _unloadOperation;
    while (!operation->isDone()) {
        co_await NextFrame();
    }
}

void SceneUnloader::Describe(TypeBuilder<SceneUnloader>& type) {
    type.Method<static_cast<void (SceneUnloader::*)()>(&SceneUnloader::UnloadScene)>("UnloadScene");
}
