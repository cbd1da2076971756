/*
 * Binds the world's C++ types to the names they have in the type registry. RegisterWorldTypes
 * first brings in the animation and variables modules, then runs four local helpers that each add
 * one group of types. The names are string literals, independent of the C++ identifiers, so
 * renaming a class does not change its registered name.
 */
#include "game/world/WorldRegistration.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Outline.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

#include "game/variables/VariablesRegistration.h"
#include "game/world/AnimatorController.h"
#include "game/world/AnimatorParameterController.h"
#include "game/world/BilllboardToCamera.h"
#include "game/world/BroadcastAnimationEvents.h"
#include "game/world/CameraController.h"
#include "game/world/CameraDragController.h"
#include "game/world/CameraVariableSetter.h"
#include "game/world/CharacterView.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/ClickReceiver.h"
#include "game/world/ConstrainInBounds.h"
#include "game/world/CustomInputModule.h"
#include "game/world/FaceSprites.h"
#include "game/world/FollowCamera.h"
#include "game/world/FollowTarget.h"
#include "game/world/FrameNearbyCharacters.h"
#include "game/world/HoldReceiver.h"
#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterCollection.h"
#include "game/world/InteractableCharacterVariable.h"
#include "game/world/JoystickView.h"
#include "game/world/LegacyAnimationController.h"
#include "game/world/LookAtCamera.h"
#include "game/world/PlayerMovement.h"
#include "game/world/ProximityTrigger.h"
#include "game/world/SetCameraVariable.h"
#include "game/world/UpdateCharacterBlendshapes.h"

namespace {

// Adds the types that publish, follow or face a camera, along with the records and components they
// are grouped with.
void RegisterWorldCameraTypes(TypeRegistry& registry) {
    // A plain struct, not a component: as a record it is read from an object of named members such
    // as center and extents.
    registry.Add<Bounds>("Bounds");
    registry.Add<SetCameraVariable>("SetCameraVariable");
    // The Project namespace is C++ only and does not appear in the registered name, so a global
    // class added under the same string would collide with this one.
    registry.Add<Project::CameraVariableSetter>("CameraVariableSetter");
    registry.Add<FollowCamera>("FollowCamera");
    registry.Add<Project::FollowTarget>("FollowTarget");
    registry.Add<FrameNearbyCharacters>("FrameNearbyCharacters");
    registry.Add<Project::LookAtCamera>("LookAtCamera");
    // The shots a dialogue command switches between (it listens to the published runner).
    registry.Add<CameraController>("CameraController");
    // The triple l matches the class name; correcting the string alone would change the name the
    // type is found by.
    registry.Add<BilllboardToCamera>("BilllboardToCamera");
    registry.Add<FaceSprite>("FaceSprite");
    registry.Add<FaceSprites>("FaceSprites");
    registry.Add<ConstrainInBounds>("ConstrainInBounds");
}

// UpdateCharacterBlendshapes drives a CharacterViewController through a handle field, so the two
// belong to one group.
void RegisterCharacterViewTypes(TypeRegistry& registry) {
    registry.Add<CharacterView>("CharacterView");
    registry.Add<CharacterViewController>("CharacterViewController");
    registry.Add<CharacterViewVariable>("CharacterViewVariable");
    registry.Add<UpdateCharacterBlendshapes>("UpdateCharacterBlendshapes");
}

void RegisterWorldAnimationTypes(TypeRegistry& registry) {
    // Not "AnimatorParameter": that name is the animator definition's own parameter record.
    registry.Add<AnimatorParameter>("AnimatorParameterSource");
    // This name, too, must stay distinct from those the animation module adds, because both
    // modules fill the same registry.
    registry.Add<AnimationEventRecord>("AnimationEventRecord");
    registry.Add<AnimatorParameterController>("AnimatorParameterController");
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<LegacyAnimationController>("LegacyAnimationController");
    registry.Add<BroadcastAnimationEvents>("BroadcastAnimationEvents");
}

// InteractableCharacter points to the collection and the variable registered after it, and
// JoystickView reads its state from PlayerMovement, so types that work together are added
// together.
void RegisterInteractableCharacterTypes(TypeRegistry& registry) {
    registry.Add<InteractableCharacter>("InteractableCharacter");
    registry.Add<InteractableCharacterCollection>("InteractableCharacterCollection");
    registry.Add<InteractableCharacterVariable>("InteractableCharacterVariable");
    registry.Add<PlayerMovement>("PlayerMovement");
    registry.Add<JoystickView>("JoystickView");
    registry.Add<CameraDragController>("CameraDragController");
    registry.Add<CustomInputModule>("CustomInputModule");
    registry.Add<Project::ProximityTrigger>("ProximityTrigger");
    registry.Add<Project::ClickReceiver>("ClickReceiver");
    registry.Add<Project::HoldReceiver>("HoldReceiver");
}

}  // namespace

// The helpers above have internal linkage, which makes this function the way in for other files. A
// new world type needs an Add line in one of them.
void RegisterWorldTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    // Animator parameters read their sources as the variables' references.
    registry.Use(&RegisterVariablesTypes);
    // The four groups have no name in common, so each string is added once per call.
    RegisterWorldCameraTypes(registry);
    RegisterCharacterViewTypes(registry);
    RegisterWorldAnimationTypes(registry);
    RegisterInteractableCharacterTypes(registry);
}
