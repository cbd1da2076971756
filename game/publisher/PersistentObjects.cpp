/*
 * Finds objects by name across the engine's scenes and gives access to the kept scene. The search
 * goes scene by scene and root by root and stops at the first match, so order decides between
 * duplicate names.
 */
#include "game/publisher/PersistentObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace Quindle::Internal {

namespace {

// The object is tested before its children, so a parent wins over a descendant of the same name.
GameObject* FindInTree(GameObject& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindInTree(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Scene& PersistentScene(Engine& engine) {
    return engine.Module<SceneManager>().KeptScene();
}

GameObject* FindGameObject(Engine& engine, std::string_view name) {
    for (const auto& scene : engine.scenes()) {
        for (const auto& root : scene->rootObjects()) {
            if (GameObject* found = FindInTree(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace Quindle::Internal
