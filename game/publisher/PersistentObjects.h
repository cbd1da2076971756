#pragma once

#include <string_view>

#include "engine/scenes/SceneManager.h"

class Engine;
class GameObject;
class Scene;

namespace Quindle::Internal {

// The scene that holds the objects kept across scene loads: the engine's kept scene, which no
// single-mode load unloads (SceneManager::KeptScene). It is made on first use. When it is the
// first scene of the engine, the engine makes it the active scene until another is activated.
inline constexpr const char* kPersistentSceneName = SceneManager::kKeptSceneName;
Scene& PersistentScene(Engine& engine);

// The first object named `name` in any loaded scene (depth first, scenes in load order), or null.
GameObject* FindGameObject(Engine& engine, std::string_view name);

}  // namespace Quindle::Internal
