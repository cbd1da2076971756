/*
 * Starts the shared scale punch, sized by world scale: an object at scale 2 is punched by 1.4.
 */
#include "game/world/Effects.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Project {

Tween Effects::Bump(Transform& transform) {
    return Tweens::PunchScale(transform, transform.lossyScale() * BumpScale, BumpDuration, kBumpVibrato,
                              kBumpElasticity);
}

}  // namespace Project
