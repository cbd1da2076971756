#pragma once

#include "engine/animation/AnimationCurve.h"  // the curve codec, for files that include this one

class TypeRegistry;

// Registers the animation module's components that content files name: Animator with its
// definition (states, transitions and parameters as records), the legacy Animation with its clips,
// SkinnedMeshRenderer's blend-shape weights, ParticleSystem and Outline, with the methods scene
// events call on them; and the Keyframe record that AnimationCurve fields are read with.
void RegisterAnimationTypes(TypeRegistry& registry);
