#include "game/rewards/RewardsRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/data/TypeRegistry.h"

#include "game/rewards/Doober.h"

void RegisterRewardsTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    registry.RegisterComponent<Doober>("Doober")
        .Field("_horizontalOffsetRange", &Doober::_horizontalOffsetRange)
        .Field("_horizontalOffsetCurve", &Doober::_horizontalOffsetCurve)
        .Field("_animationDuration", &Doober::_animationDuration)
        .Field("_onFlyingIconImpact", &Doober::_onFlyingIconImpact);
}
