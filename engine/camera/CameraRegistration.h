#pragma once

class TypeRegistry;

// Registers the camera module's components that content files name: cameras, virtual cameras,
// the brain and the state-driven camera with their blends and instructions. A custom blend curve is
// set from code (it is a function for now).
void RegisterCameraTypes(TypeRegistry& registry);
