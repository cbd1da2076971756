#pragma once

class TypeRegistry;

// Registers the camera module's components that content files name: cameras, virtual cameras,
// the brain and the state-driven camera. The blends and the state instructions of a state-driven
// camera are set from code for now: the data files have no way yet to write a struct or a list of
// them.
void RegisterCameraTypes(TypeRegistry& registry);
