#include "game/rewards/RewardsRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

#include "game/rewards/Doober.h"
#include "game/rewards/DooberParticleSystem.h"
#include "game/variables/CameraVariable.h"
#include "game/variables/TransformVariable.h"

void RegisterRewardsTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    registry.RegisterComponent<Doober>("Doober")
        .Field("_horizontalOffsetRange", &Doober::_horizontalOffsetRange)
        .Field("_horizontalOffsetCurve", &Doober::_horizontalOffsetCurve)
        .Field("_animationDuration", &Doober::_animationDuration)
        .Field("_onFlyingIconImpact", &Doober::_onFlyingIconImpact);
    registry.RegisterComponent<DooberParticleSystem>("DooberParticleSystem")
        .Field("_particleSystem", &DooberParticleSystem::_particleSystem)
        .Field("_onParticleReachedTarget", &DooberParticleSystem::_onParticleReachedTarget)
        .Field("_targetFollowTransform", &DooberParticleSystem::_targetFollowTransform)
        .Field("_target", &DooberParticleSystem::_target)
        .Field("_camera", &DooberParticleSystem::_camera)
        .Field("_cameraDistance", &DooberParticleSystem::_cameraDistance)
        .Method("Emit", &DooberParticleSystem::Emit);
}
