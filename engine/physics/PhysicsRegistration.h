#pragma once

class TypeRegistry;

// Registers the physics module's components that content files name: the colliders and the
// rigid body.
void RegisterPhysicsTypes(TypeRegistry& registry);
