#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class Engine;
class GameObject;
class Scene;
class Transform;

// An object template read from content/prefabs/<name>.json. The template lives, never active, in a
// scene of its own that no query sees; it is owned by the PrefabLibrary for the whole run, so
// fields may keep a Prefab* to it.
//
// Instantiate copies the template. Handles and scene-event calls that named parts of the template
// are pointed at the copies before the copy wakes (Awake and OnEnable run inside the call when the
// copy is active).
class Prefab {
public:
    Prefab(std::string name, Engine& engine);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& Name() const { return _name; }
    // The template's root object, or null when the file had none.
    GameObject* root() const { return _root.Get(); }
    // How many objects one copy makes (at least 1: an empty stand-in for a root-less prefab).
    std::size_t ObjectCount() const { return _objectCount; }

    // A copy under `parent`, or at the root of the active scene when `parent` is null.
    GameObject& Instantiate(Transform* parent = nullptr);
    // A copy at the root of `scene` (which may be a scene still being built).
    GameObject& Instantiate(Scene& scene);

    // For the library: the template's scene, and what the template holds.
    Scene& templateScene() { return *_scene; }
    void SetRoot(GameObject* root);

private:
    GameObject& Copy(Scene& scene, Transform* parent);

    std::string _name;
    Engine& _engine;
    std::unique_ptr<Scene> _scene;
    Handle<GameObject> _root;
    std::size_t _objectCount = 1;
};
