// The engine's own types that content names: scene objects and their transforms, so that scene
// events may switch objects on and off.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

void RegisterDataTypes(TypeRegistry& registry) {
    registry.RegisterType<GameObject>("GameObject").Method("SetActive", &GameObject::SetActive);
    registry.RegisterType<Transform>("Transform");
}
