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
    registry.Add<Doober>("Doober");
    registry.Add<DooberParticleSystem>("DooberParticleSystem");
}
