/*
 * Starts, holds, releases and unloads one scene by name, using the two kept operations to decide
 * what a repeated request does. Preload leaves a held operation in _asyncSceneLoad, which Load or
 * AllowSceneActivation later releases. The delayed Load waits in a routine and then goes through
 * the same checks as a direct one.
 */
#include "game/scenes/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/SceneManager.h"

namespace {

SceneManager& Scenes() {
    return Engine::Current()->Module<SceneManager>();
}

}  // namespace

void SceneLoader::Start() {
    if (_preload) {
        Preload();
    }
}

void SceneLoader::Preload() {
    _asyncSceneLoad = Scenes().LoadSceneAsync(_sceneName, _loadSceneMode);
    // The scene manager may return no operation, so every use of the stored pointer is guarded.
    if (_asyncSceneLoad) {
        _asyncSceneLoad->SetAllowSceneActivation(false);
    }
}

void SceneLoader::AllowSceneActivation() {
    if (_asyncSceneLoad) {
        _asyncSceneLoad->SetAllowSceneActivation(true);
    }
}

void SceneLoader::Load(const Callback& onDone) {
    // This test must precede the two below: a held preload is not done either, so the running-load
    // check would return without releasing it and drop onDone. The callback is attached before
    // activation is allowed, so it is in place when the load completes.
    if (_asyncSceneLoad && !_asyncSceneLoad->allowSceneActivation()) {
        _asyncSceneLoad->completed += onDone;
        _asyncSceneLoad->SetAllowSceneActivation(true);
        return;
    }
    if (Scenes().GetSceneByName(_sceneName) != nullptr) {
        return;
    }
    // Reached only when activation is already allowed, for example by a second Load just after the
    // first released the preload.
    if (_asyncSceneLoad && !_asyncSceneLoad->isDone()) {
        return;
    }
    _asyncSceneLoad = Scenes().LoadSceneAsync(_sceneName, _loadSceneMode);
    if (_asyncSceneLoad) {
        _asyncSceneLoad->completed += onDone;
    }
}

void SceneLoader::Load(float seconds) {
    // Nothing is checked until the wait ends. Each call starts its own routine, and a later one
    // finds the scene loaded or loading and does nothing.
    StartRoutine(*this, WaitAndLoad(seconds));
}

Routine SceneLoader::WaitAndLoad(float seconds) {
    co_await WaitForSeconds(seconds);
    Load();
}

void SceneLoader::Unload() {
    if (Scenes().GetSceneByName(_sceneName) == nullptr) {
        return;
    }
    // Covers the time in which the scene can still be found by name although its unload has begun.
    if (_asyncSceneUnload && !_asyncSceneUnload->isDone()) {
        return;
    }
    _asyncSceneUnload = Scenes().UnloadSceneAsync(_sceneName);
}

void SceneLoader::Describe(TypeBuilder<SceneLoader>& type) {
    type.PACTUM_FIELD(_sceneName)
        .PACTUM_FIELD(_loadSceneMode)
        .PACTUM_FIELD(_preload)
        .PACTUM_METHOD(Preload)
        .PACTUM_METHOD(AllowSceneActivation)
        .Method<static_cast<void (SceneLoader::*)()>(&SceneLoader::Load)>("Load")
        // Load(seconds): scene events name one method per name, so the delayed load has its own.
        .Method<static_cast<void (SceneLoader::*)(float)>(&SceneLoader::Load)>("WaitAndLoad")
        .PACTUM_METHOD(Unload);
}
