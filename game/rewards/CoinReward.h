#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/CameraReference.h"
#include "game/variables/TransformReference.h"

class IntVariable;
class Transform;

namespace Common::Animations {
class CoinDoober;
}

// The coins a won character earns: Reward (called by scene events, when the character's reward icon
// lands) flies `_coins` coins with the CoinDoober from `_source` (the player) to a point in front of
// the camera at `_targetViewport` (where the coin counter is drawn), and each arrival adds
// `_valuePerCoin` to `_balance`, so the counter rolls as the coins land.
class CoinReward : public Component {
public:
    static void Describe(TypeBuilder<CoinReward>& type);

    // Serialized fields.
    Handle<Common::Animations::CoinDoober> _coinDoober;
    TransformReference _source;
    CameraReference _camera;
    glm::vec2 _targetViewport{0.15f, 0.93f};  // 0..1 across and up the view
    float _targetDistance = 6.0f;             // world units in front of the camera
    Handle<Transform> _target;                // moved to the landing point at each reward
    IntVariable* _balance = nullptr;
    int _coins = 5;
    int _valuePerCoin = 2;

    void Reward();
};
