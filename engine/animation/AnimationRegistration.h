#pragma once

class TypeRegistry;

// Registers the animation module's components that content files name: Animator with its
// definition (states, transitions and parameters as records), the legacy Animation with its clips,
// SkinnedMeshRenderer's blend-shape weights, ParticleSystem and Outline, with the methods scene
// events call on them.
void RegisterAnimationTypes(TypeRegistry& registry);
