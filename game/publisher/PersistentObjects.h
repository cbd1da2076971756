#pragma once

#include <string_view>

class Engine;
class GameObject;
class Scene;

namespace Quindle::Internal {

// The scene that holds the objects kept across scene loads. Level and dialogue scenes come and go
// through the scene loaders; this one is made on first use and nothing unloads it. When it is the
// first scene of the engine, the engine makes it the active scene until another is activated.
inline constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
Scene& PersistentScene(Engine& engine);

// The first object named `name` in any loaded scene (depth first, scenes in load order), or null.
GameObject* FindGameObject(Engine& engine, std::string_view name);

}  // namespace Quindle::Internal
