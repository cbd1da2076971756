#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

class GameObject;
class Engine;

// A loaded scene: a name and its root objects, which it owns.
//
// A scene being built (by a loader) is not activated: its objects get no lifecycle calls. When it
// activates, its objects are taken in hierarchy order and their components get Awake and OnEnable.
// Scenes created by code with Engine::CreateScene are activated at once, so objects added to them
// wake as they are added.
class Scene final : public Object {
public:
    Scene(std::string name, Engine& engine);
    ~Scene() override;
    Scene(const Scene&) = delete;

    Engine& engine() const { return *_engine; }
    bool isActivated() const { return _activated; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return _roots; }

    // A new active object at the root of this scene, or under `parent` (which must be in this scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

    // Runs Awake/OnEnable over the scene in hierarchy order. Does nothing when already activated.
    void Activate();

    // The first root object with that name, or null; a path "Root/Child" looks below it.
    GameObject* Find(std::string_view path) const;

    // Moves a root object of another scene to the root of this one.
    void MoveGameObjectHere(GameObject& object);

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);

    Engine* _engine;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _activated = false;
};
