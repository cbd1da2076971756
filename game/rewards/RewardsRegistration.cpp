#include "game/rewards/RewardsRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/data/TypeRegistry.h"

#include "game/rewards/Doober.h"
#include "game/rewards/DooberParticleSystem.h"
#include "game/rewards/DooberSpawner.h"

void RegisterRewardsTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    registry.Add<Doober>("Doober");
    registry.AddAbstract<DooberSpawner>("DooberSpawner");
    registry.Add<DooberParticleSystem>("DooberParticleSystem");
}
