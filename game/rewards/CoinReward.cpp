/*
 * Reward books the whole sum in _unpaid before any coin flies, and each landing then moves one
 * coin's value from _unpaid to the balance through Land and Pay. OnDestroy pays whatever is still
 * booked, so the two routes together add up to the sum earned.
 */
#include "game/rewards/CoinReward.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include "game/rewards/CoinDoober.h"
#include "game/variables/IntVariable.h"

void CoinReward::Describe(TypeBuilder<CoinReward>& type) {
    type.PACTUM_FIELD(_coinDoober)
        .PACTUM_FIELD(_source)
        .PACTUM_FIELD(_camera)
        .PACTUM_FIELD(_targetViewport)
        .PACTUM_FIELD(_targetDistance)
        .PACTUM_FIELD(_target)
        .PACTUM_FIELD(_balance)
        .PACTUM_FIELD(_coins)
        .PACTUM_FIELD(_valuePerCoin)
        .PACTUM_FIELD(_coinSound)
        .PACTUM_METHOD(Reward);
}

void CoinReward::Reward() {
    Common::Animations::CoinDoober* doober = _coinDoober.Get();
    Transform* source = _source.Value().Get();
    Transform* target = _target.Get();
    if (doober == nullptr || source == nullptr || target == nullptr) {
        Log::Warning("CoinReward: no coin doober, source or target; the coins are added at once", this);
        if (_balance != nullptr) {
            _balance->Add(_coins * _valuePerCoin);
        }
        return;
    }
    // The target is moved before the run starts because the doober reads its position as each coin
    // leaves. Without a camera it stays where it is.
    if (const Camera* camera = _camera.Value().Get()) {
        target->SetPosition(
            camera->ViewportToWorldPoint({_targetViewport.x, _targetViewport.y, _targetDistance}));
    }
    // Added to rather than set, since coins of an earlier reward may still be flying. This must
    // precede DooberCoins: a coin that cannot be made reports its landing at once.
    _unpaid += _coins * _valuePerCoin;
    _landed = 0;
    // Fixed at the reward, so a later change of _valuePerCoin cannot make the landings disagree
    // with the sum booked.
    const int value = _valuePerCoin;
    doober->DooberCoins(*source, *target, _coins, HandlerList<>([reward = Handle<CoinReward>(this), value] {
        if (CoinReward* paying = reward.Get()) {
            paying->Land(value);
        }
    }));
}

// A run of coins climbs a whole-tone scale, from the first coin's pitch up.
void CoinReward::Land(int value) {
    // Two semitones, 2^(2/12). The first coin plays at pitch 1, the seventh at about 2, and from
    // the thirteenth on the pitch stays at about 4, the cap.
    constexpr float kWholeTone = 1.122462f;
    AudioClip::Play(_coinSound, std::min(4.0f, std::pow(kWholeTone, static_cast<float>(_landed++))));
    Pay(value);
}

void CoinReward::Pay(int value) {
    _unpaid -= value;
    if (_balance != nullptr) {
        _balance->Add(value);
    }
}

void CoinReward::OnDestroy() {
    // With 5 coins worth 2 each and 3 landed, 10 - 6 = 4 is paid here.
    if (_unpaid != 0) {
        Pay(_unpaid);
    }
}
