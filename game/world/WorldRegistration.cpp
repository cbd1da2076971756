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
#include "game/world/CameraDragController.h"
#include "game/world/CameraVariableSetter.h"
#include "game/world/CharacterView.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/ClickReceiver.h"
#include "game/world/ConstrainInBounds.h"
#include "game/world/CustomInputModule.h"
#include "game/world/FollowCamera.h"
#include "game/world/FollowTarget.h"
#include "game/world/HoldReceiver.h"
#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterCollection.h"
#include "game/world/InteractableCharacterVariable.h"
#include "game/world/LegacyAnimationController.h"
#include "game/world/LookAtCamera.h"
#include "game/world/PlayerMovement.h"
#include "game/world/ProximityTrigger.h"
#include "game/world/SetCameraVariable.h"
#include "game/world/UpdateCharacterBlendshapes.h"

namespace {

void RegisterWorldCameraTypes(TypeRegistry& registry) {
    registry.RegisterType<Bounds>("Bounds")
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents);
    registry.RegisterComponent<SetCameraVariable>("SetCameraVariable")
        .Field("_variable", &SetCameraVariable::_variable)
        .Field("_isMainCamera", &SetCameraVariable::_isMainCamera);
    registry.RegisterComponent<Project::CameraVariableSetter>("CameraVariableSetter")
        .Field("_cameraVariable", &Project::CameraVariableSetter::_cameraVariable);
    registry.RegisterComponent<FollowCamera>("FollowCamera");
    registry.RegisterComponent<Project::FollowTarget>("FollowTarget")
        .Field("target", &Project::FollowTarget::target)
        .Field("_offset", &Project::FollowTarget::_offset);
    registry.RegisterComponent<Project::LookAtCamera>("LookAtCamera")
        .Field("_camera", &Project::LookAtCamera::_camera);
    registry.RegisterComponent<BilllboardToCamera>("BilllboardToCamera")
        .Field("_camera", &BilllboardToCamera::_camera);
    registry.RegisterComponent<ConstrainInBounds>("ConstrainInBounds")
        .Field("_bounds", &ConstrainInBounds::_bounds);
}

void RegisterCharacterViewTypes(TypeRegistry& registry) {
    registry.RegisterComponent<CharacterView>("CharacterView")
        .Field("_animator", &CharacterView::_animator)
        .Field("_hornRenderer", &CharacterView::_hornRenderer)
        .Field("_tailRenderer", &CharacterView::_tailRenderer)
        .Field("_blendShapeCurve", &CharacterView::_blendShapeCurve)
        .Field("_outline", &CharacterView::_outline)
        .Field("_evilness", &CharacterView::_evilness)
        .Method("SetOutlineEnabled", &CharacterView::SetOutlineEnabled)
        .Method("SetEvilness", &CharacterView::SetEvilness);
    registry.RegisterComponent<CharacterViewController>("CharacterViewController")
        .Field("_currentInstance", &CharacterViewController::_currentInstance)
        .Field("_parent", &CharacterViewController::_parent)
        .Method("SetOutlineEnabled", &CharacterViewController::SetOutlineEnabled)
        .Method("SetEvilness", &CharacterViewController::SetEvilness);
    registry.RegisterAsset<CharacterViewVariable>("CharacterViewVariable")
        .Field("_resetToDefaultValue", &CharacterViewVariable::_resetToDefaultValue)
        .Field("_defaultValue", &CharacterViewVariable::_defaultValue)
        .Field("_value", &CharacterViewVariable::_value);
    registry.RegisterComponent<UpdateCharacterBlendshapes>("UpdateCharacterBlendshapes")
        .Field("_reference", &UpdateCharacterBlendshapes::_reference)
        .Field("_characterViewController", &UpdateCharacterBlendshapes::_characterViewController);
}

void RegisterWorldAnimationTypes(TypeRegistry& registry) {
    registry.RegisterEnum<ParameterType>(
        "ParameterType",
        {{"Bool", ParameterType::Bool}, {"Float", ParameterType::Float}, {"Int", ParameterType::Int}});
    // Not "AnimatorParameter": that name is the animator definition's own parameter record.
    registry.RegisterType<AnimatorParameter>("AnimatorParameterSource")
        .Field("_parameterName", &AnimatorParameter::_parameterName)
        .Field("_boolValue", &AnimatorParameter::_boolValue)
        .Field("_floatValue", &AnimatorParameter::_floatValue)
        .Field("_intValue", &AnimatorParameter::_intValue)
        .Field("_type", &AnimatorParameter::_type);
    registry.RegisterType<AnimationEventRecord>("AnimationEventRecord")
        .Field("_name", &AnimationEventRecord::_name)
        .Field("_event", &AnimationEventRecord::_event);
    registry.RegisterComponent<AnimatorParameterController>("AnimatorParameterController")
        .Field("_animator", &AnimatorParameterController::_animator)
        .Field("_parameters", &AnimatorParameterController::_parameters);
    registry.RegisterComponent<AnimatorController>("AnimatorController")
        .Field("animators", &AnimatorController::animators)
        .Method("SetFloat", &AnimatorController::SetFloat)
        .Method("SetInt", &AnimatorController::SetInt)
        .Method("SetBool", &AnimatorController::SetBool)
        .Method("SetTrigger", &AnimatorController::SetTrigger);
    registry.RegisterComponent<LegacyAnimationController>("LegacyAnimationController")
        .Field("_animation", &LegacyAnimationController::_animation)
        .Field("_playOffsetAnimationAutomatically",
               &LegacyAnimationController::_playOffsetAnimationAutomatically)
        .Field("_offset", &LegacyAnimationController::_offset)
        .Field("_canBePaused", &LegacyAnimationController::_canBePaused)
        .Method("PauseAnimation", &LegacyAnimationController::PauseAnimation);
    registry.RegisterComponent<BroadcastAnimationEvents>("BroadcastAnimationEvents")
        .Field("_events", &BroadcastAnimationEvents::_events)
        .Method("BroadcastEvent", &BroadcastAnimationEvents::BroadcastEvent);
}

void RegisterInteractableCharacterTypes(TypeRegistry& registry) {
    registry.Add<InteractableCharacter>("InteractableCharacter");
    registry.Add<InteractableCharacterCollection>("InteractableCharacterCollection");
    registry.Add<InteractableCharacterVariable>(
        "InteractableCharacterVariable",
        [](TypeBuilder<InteractableCharacterVariable>& type) { type.PACTUM_FIELD(_resetToDefaultValue); });
    registry.Add<PlayerMovement>("PlayerMovement");
    registry.Add<CameraDragController>("CameraDragController");
    registry.Add<CustomInputModule>("CustomInputModule");
    registry.Add<Project::ProximityTrigger>("ProximityTrigger");
    registry.Add<Project::ClickReceiver>("ClickReceiver");
    registry.Add<Project::HoldReceiver>("HoldReceiver");
}

}  // namespace

void RegisterWorldTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    // Animator parameters read their sources as the variables' references.
    registry.Use(&RegisterVariablesTypes);
    RegisterWorldCameraTypes(registry);
    RegisterCharacterViewTypes(registry);
    RegisterWorldAnimationTypes(registry);
    RegisterInteractableCharacterTypes(registry);
}
