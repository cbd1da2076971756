#pragma once

#include "engine/data/TypeRegistry.h"

#include "game/rewards/DooberSpawner.h"

// Registers the reward icons (doobers) with their serialized fields and the methods scene events may
// call.
void RegisterRewardsTypes(TypeRegistry& registry);

// The fields every reward-icon spawner shares; each spawner type adds its own after them.
template <class S>
TypeBuilder<S>& DooberSpawnerFields(TypeBuilder<S>& type) {
    static_assert(std::is_base_of_v<DooberSpawner, S>);
    type.Field("_prefab", &S::_prefab).Field("_source", &S::_source).Method("Spawn", &S::Spawn);
    return type;
}
