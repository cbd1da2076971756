#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Animation;

// Plays the default clip of a legacy animation from an offset, so that copies of one looping
// object do not move in step, and can pause it. Each enable sets the clip's speed back to 1 and,
// with `_playOffsetAnimationAutomatically`, plays it from `_offset` seconds in.
class LegacyAnimationController : public Component {
public:
    static void Describe(TypeBuilder<LegacyAnimationController>& type);
    // Serialized fields, in this order.
    Handle<Animation> _animation;
    bool _playOffsetAnimationAutomatically = false;
    float _offset = 0.0f;  // seconds into the clip
    bool _canBePaused = true;

    // Holds the clip's pose (speed 0) when `_canBePaused`; the next enable resumes it.
    void PauseAnimation();

protected:
    void OnEnable() override;
};
