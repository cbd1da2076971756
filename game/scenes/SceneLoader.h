#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/AsyncOperation.h"

// Loads (and unloads) one named scene for the scene it sits in: a character's dialogue scene, the
// onboarding scene, a level's next scene. With _preload set it starts loading at its start step and
// holds the scene back at progress 0.9 until Load or AllowSceneActivation releases it.
//
// It remembers only its last load and its last unload. Repeated requests are absorbed without a
// message: Load while its own load runs or while the scene is loaded, Unload while the scene is not
// loaded or its unload runs. Because Load looks at the scene itself, a scene that someone else
// unloaded can be loaded again by the same loader.
class SceneLoader : public Component {
public:
    static void Describe(TypeBuilder<SceneLoader>& type);
    using Callback = HandlerList<AsyncOperation&>;

    // Serialized fields.
    std::string _sceneName;
    LoadSceneMode _loadSceneMode = LoadSceneMode::Additive;
    bool _preload = false;

    // Run-time: the last load and the last unload this loader started, or none.
    std::shared_ptr<AsyncOperation> _asyncSceneLoad;
    std::shared_ptr<AsyncOperation> _asyncSceneUnload;

    // Starts loading with activation held back. No checks: a second call starts a second load.
    void Preload();
    // Lets a held load finish; nothing without a load.
    void AllowSceneActivation();

    void Load() { Load(Callback{}); }
    // `onDone` is called once, with the operation, when the load has finished: when this call
    // starts the load, and also when it releases a preloaded scene (so a fade raised before the
    // call always comes down). It is dropped with the request when the scene is already loaded or
    // this loader's load is still running.
    void Load(const Callback& onDone);
    // Loads `seconds` (game time) from now, through WaitAndLoad.
    void Load(float seconds);
    void Unload();

protected:
    void Start() override;

private:
    Routine WaitAndLoad(float seconds);
};
