#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/AsyncOperation.h"

// Unloads the scene its own object belongs to. The completion callback is how a scene that removes
// itself has code run once it is gone: the callback's owner must live in another scene (or be a
// data asset), or the callback must not touch the unloaded objects.
class SceneUnloader : public Component {
public:
    static void Describe(TypeBuilder<SceneUnloader>& type);
    using Callback = HandlerList<AsyncOperation&>;

    // Run-time: the last unload this unloader started, or none.
    std::shared_ptr<AsyncOperation> _unloadOperation;

    void UnloadScene() { UnloadScene(Callback{}); }
    // Ignored while an earlier unload of this unloader is running.
    void UnloadScene(const Callback& onDone);

private:
    Routine UnloadOwnScene(Callback onDone);
};
