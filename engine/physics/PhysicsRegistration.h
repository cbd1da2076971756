#pragma once

#include "engine/physics/LayerMask.h"  // the layer-mask codec, for files that include this one

class TypeRegistry;

// Registers the physics module's components that content files name: the colliders and the
// rigid body.
void RegisterPhysicsTypes(TypeRegistry& registry);
