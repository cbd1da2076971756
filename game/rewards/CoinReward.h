#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/CameraReference.h"
#include "game/variables/TransformReference.h"

class AudioClip;
class IntVariable;
class Transform;

namespace Common::Animations {
class CoinDoober;
}

// The coins a won character earns: Reward (called by scene events, when the character's reward icon
// lands) flies `_coins` coins with the CoinDoober from `_source` (the player) to a point in front of
// the camera at `_targetViewport` (where the coin counter is drawn), and each arrival adds
// `_valuePerCoin` to `_balance`, so the counter rolls as the coins land.
//
// Every coin earned is paid, whether or not it lands: what is still in flight (or not yet sent) when
// this component ends (the level changes about a second after the last character is done, while its
// coins fly; the game is closed) is added to the balance in OnDestroy. A coin that lands after that
// pays nothing more, so no coin is paid twice. Paying at the end rather than all at once at the
// reward keeps the counter rolling coin by coin as the coins arrive.
class CoinReward : public Component {
public:
    static void Describe(TypeBuilder<CoinReward>& type);
    void OnDestroy() override;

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
    // Each landing's sound (none: quiet), a step higher for each coin of the same reward.
    const AudioClip* _coinSound = nullptr;

    void Reward();
    // The value of the coins earned and not yet landed.
    int Unpaid() const { return _unpaid; }

private:
    void Pay(int value);
    void Land(int value);

    int _unpaid = 0;
    int _landed = 0;  // coins of the latest reward that have landed
};
