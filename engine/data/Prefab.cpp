/*
 * Keeps a template object in a private scene and makes copies of it. SetRoot records the template
 * and its size once it is built; both Instantiate calls then only choose the destination scene and
 * leave the work to Copy.
 */
#include "engine/data/Prefab.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The scene's title reads the member `_name`, which is declared first and so already holds the
// moved text.
Prefab::Prefab(std::string name, Engine& engine)
    : _name(std::move(name)), _engine(engine), _scene(std::make_unique<Scene>("Prefab " + _name, engine)) {}

Prefab::~Prefab() = default;

void Prefab::SetRoot(GameObject* root) {
    _root = Handle<GameObject>(root);
    _objectCount = 1;
    if (root != nullptr) {
        _objectCount = 0;
        // Walks the tree with an explicit stack and counts the root too: a root with two children,
        // one of which has a child, gives 4.
        std::vector<const GameObject*> work{root};
        while (!work.empty()) {
            const GameObject* next = work.back();
            work.pop_back();
            ++_objectCount;
            for (const auto& child : next->children()) {
                work.push_back(child.get());
            }
        }
    }
}

GameObject& Prefab::Instantiate(Transform* parent) {
    // The parent's own scene receives the copy, even when another scene is active.
    return Copy(parent != nullptr ? parent->gameObject().scene() : _engine.ActiveScene(), parent);
}

GameObject& Prefab::Instantiate(Scene& scene) {
    return Copy(scene, nullptr);
}

GameObject& Prefab::Copy(Scene& scene, Transform* parent) {
    GameObject* original = _root.Get();
    if (original == nullptr) {
        // A prefab whose file had no object (already reported): an empty object stands in.
        return parent != nullptr ? scene.CreateGameObject(_name, &parent->gameObject())
                                 : scene.CreateGameObject(_name);
    }
    // The engine's copy: the registry re-points every described handle before the copy wakes.
    return parent != nullptr ? _engine.Instantiate(*original, parent, false)
                             : _engine.Instantiate(*original, scene);
}
