/*
 * Makes the camera component types known to the type registry under the names given here, after
 * asking for the animation types they depend on.
 */
#include "engine/camera/CameraRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Texture.h"

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Use(&RegisterAnimationTypes);  // custom blends are animation curves

    registry.Add<Camera>("Camera");
    // The base goes in through AddAbstract, unlike the concrete components around it, which are
    // added as ordinary types.
    registry.AddAbstract<VirtualCameraBase>("VirtualCameraBase");
    registry.Add<VirtualCamera>("VirtualCamera");
    registry.Add<StateDrivenCamera>("StateDrivenCamera");
    registry.Add<CameraBrain>("CameraBrain");
}
