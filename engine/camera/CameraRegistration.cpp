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
    registry.RegisterEnum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                                 {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                                 {"EaseIn", CameraBlendStyle::EaseIn},
                                                                 {"EaseOut", CameraBlendStyle::EaseOut},
                                                                 {"HardIn", CameraBlendStyle::HardIn},
                                                                 {"HardOut", CameraBlendStyle::HardOut},
                                                                 {"Linear", CameraBlendStyle::Linear},
                                                                 {"Custom", CameraBlendStyle::Custom}});
    registry.RegisterComponent<Camera>("Camera")
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane)
        .Field("_rect", &Camera::_rect)
        .Field("_depth", &Camera::_depth)
        .Field("_clearFlags", &Camera::_clearFlags)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Field("_targetTexture", &Camera::_targetTexture)
        .Property<LayerMask>(
            "_cullingMask", [](const Camera& camera) { return LayerMask{camera.cullingMask()}; },
            [](Camera& camera, LayerMask mask) { camera.SetCullingMask(mask.value); });
    registry.RegisterType<VirtualCameraBase>("VirtualCameraBase")
        .Field("_priority", &VirtualCameraBase::_priority)
        .Method("SetPriority", &VirtualCameraBase::SetPriority);
    registry.RegisterComponent<VirtualCamera>("VirtualCamera")
        .Base<VirtualCameraBase>()
        .Field("_follow", &VirtualCamera::_follow)
        .Field("_lookAt", &VirtualCamera::_lookAt)
        .Field("_followOffset", &VirtualCamera::_followOffset)
        .Field("_fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("_orthographicSize", &VirtualCamera::_orthographicSize);
    registry.RegisterComponent<StateDrivenCamera>("StateDrivenCamera")
        .Base<VirtualCameraBase>()
        .Field("_animatedTarget", &StateDrivenCamera::_animatedTarget)
        .Field("_layerIndex", &StateDrivenCamera::_layerIndex)
        .Field("_instructionStates", &StateDrivenCamera::_instructionStates)
        .Field("_instructionCameras", &StateDrivenCamera::_instructionCameras)
        .Field("_defaultBlendStyle", &DefaultBlendSettings::_defaultBlendStyle)
        .Field("_defaultBlendTime", &DefaultBlendSettings::_defaultBlendTime)
        .Field("_customBlendCurve", &DefaultBlendSettings::_customBlendCurve);
    registry.RegisterComponent<CameraBrain>("CameraBrain")
        .Field("_ignoreTimeScale", &CameraBrain::_ignoreTimeScale)
        .Field("_defaultBlendStyle", &DefaultBlendSettings::_defaultBlendStyle)
        .Field("_defaultBlendTime", &DefaultBlendSettings::_defaultBlendTime)
        .Field("_customBlendCurve", &DefaultBlendSettings::_customBlendCurve);
}
