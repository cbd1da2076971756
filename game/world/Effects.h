#pragma once

#include "engine/tween/Tween.h"

class Transform;

namespace Project {

// The game's shared "bump": a short elastic punch of an object's scale.
class Effects {
public:
    // Punches the scale by the object's world scale x BumpScale over BumpDuration (2 oscillations,
    // elasticity 1, the tweening library's default ease) and returns the started tween.
    static Tween Bump(Transform& transform);

    static constexpr int kBumpVibrato = 2;
    static constexpr float kBumpElasticity = 1.0f;

private:
    static constexpr float BumpScale = 0.7f;
    static constexpr float BumpDuration = 0.3f;  // seconds
};

}  // namespace Project
