#pragma once

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/FieldType.h"

class TypeRegistry;

// Registers the animation module's components that content files name: Animator with its
// definition (states, transitions and parameters as records), the legacy Animation with its clips,
// SkinnedMeshRenderer's blend-shape weights, ParticleSystem and Outline, with the methods scene
// events call on them; and the Keyframe record that AnimationCurve fields are read with.
void RegisterAnimationTypes(TypeRegistry& registry);

// An AnimationCurve field is read as its list of keys, in any order (the curve sorts them):
//   [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2, "outTangent": 2}]
// Tangents left out are 0. A file registering such a field includes this header, and registers
// after RegisterAnimationTypes has run (registry.Use(&RegisterAnimationTypes)).
template <>
struct FieldCodec<AnimationCurve> : ReadAsCodec<AnimationCurve, std::vector<Keyframe>> {
    static constexpr const char* kDescription = "a list of keys";
};
