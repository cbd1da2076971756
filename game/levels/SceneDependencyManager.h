#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/AsyncOperation.h"

class FloatVariable;

// Makes sure the scenes this scene needs (the persistent scene with the camera, a UI scene) are
// loaded, at its start step, without any scene being loaded twice by all managers together: two
// scenes that arrive in the same frame and need the same scene load it once. Entry i of
// _loadProgress, when there is one, follows the progress of scene i.
class SceneDependencyManager : public Component {
public:
    static void Describe(TypeBuilder<SceneDependencyManager>& type);
    // Serialized fields.
    std::vector<std::string> _requiredScenes;
    std::vector<FloatVariable*> _loadProgress;  // parallel to _requiredScenes; may be shorter

    // Every load started by any manager of this engine, by scene name; never pruned (a finished
    // one is replaced when its scene has to be loaded again).
    static std::unordered_map<std::string, std::shared_ptr<AsyncOperation>>& LoadingOperations();

    // Writes the operation's progress into `loadProgress`, then again at the end of every frame
    // until it has written 1.
    Routine UpdateLoadProgress(std::shared_ptr<AsyncOperation> asyncOperation, FloatVariable* loadProgress);

protected:
    void Start() override;
};
