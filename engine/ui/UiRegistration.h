#pragma once

class TypeRegistry;

// Registers the UI module's components that content files name, with their fields, the scene
// events of the controls and their enums.
void RegisterUiTypes(TypeRegistry& registry);
