// The engine's own types that content names: scene objects and their transforms, so that scene
// events may switch objects on and off. engine/core sits below the registry, so its types are
// described here rather than in their own files.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

void RegisterDataTypes(TypeRegistry& registry) {
    registry.AddAbstract<GameObject>("GameObject",
                                     [](TypeBuilder<GameObject>& type) { type.PACTUM_METHOD(SetActive); });
    registry.AddAbstract<Transform>("Transform");
}
