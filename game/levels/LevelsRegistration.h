#pragma once

class TypeRegistry;

// Registers the level flow's components (level loader, scene loading utilities, bonus and opening
// dialogue start) with their serialized fields and the methods scene events may call.
void RegisterLevelsTypes(TypeRegistry& registry);
