/*
 * Enters the animation module's records, assets and components in the TypeRegistry that the caller
 * passes, each C++ type paired with the string name it is known by there. It keeps no state of its
 * own, so calling it is the whole of the module's setup shown here.
 */
#include "engine/animation/AnimationRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BlendShapeMesh.h"
#include "engine/animation/Outline.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/data/TypeRegistry.h"

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<Keyframe>("Keyframe");
    // The nested definition types get flat names of their own: AnimatorDefinition::State is
    // AnimatorState to the registry. Renaming a C++ type leaves the name string as it is.
    registry.Add<AnimatorDefinition::State>("AnimatorState");
    registry.Add<AnimatorDefinition::Transition>("AnimatorTransition");
    registry.Add<AnimatorDefinition::Layer>("AnimatorLayer");
    registry.Add<AnimatorDefinition::Parameter>("AnimatorParameter");
    registry.Add<AnimatorDefinition>("AnimatorDefinition");
    registry.Add<Animator>("Animator");
    registry.Add<AnimationClip>("AnimationClip");
    registry.Add<Animation>("Animation");
    registry.Add<MinMaxCurve>("MinMaxCurve");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<BlendShape>("BlendShape");
    registry.Add<BlendShapeMesh>("BlendShapeMesh");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<Outline>("Outline");  // the outline shows while the component is enabled
}
