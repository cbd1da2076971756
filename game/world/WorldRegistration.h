#pragma once

class TypeRegistry;

// Registers the world's components and assets (cameras and their followers, the character view and
// the small animation components) with their serialized fields and the methods scene events call.
void RegisterWorldTypes(TypeRegistry& registry);
