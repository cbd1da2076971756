/*
 * A run is a routine that launches one coin per turn and waits between turns, while each flight is
 * a tween sequence of its own that destroys its coin and reports it. Launching and landing are
 * therefore timed separately, and the run ends without waiting for the flights.
 */
#include "game/rewards/CoinDoober.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"

namespace Common::Animations {

namespace {

constexpr float kCoinFlightSeconds = 0.5f;

}  // namespace

void CoinDoober::Describe(TypeBuilder<CoinDoober>& type) {
    type.PACTUM_FIELD(_coinsCollectionInterval).PACTUM_FIELD(_coinPrefab);
}

void CoinDoober::Start() {
    // Copied once, so changing the interval afterwards does not alter the spacing of coins.
    _collectCoinsDelay = _coinsCollectionInterval;
}

void CoinDoober::DooberCoins(Transform& source, Transform& target, int amount, HandlerList<> onBitDoobered,
                             HandlerList<> onComplete) {
    // Passed as handles because either transform may be destroyed between two coins; the loop
    // tests them again for each one.
    StartRoutine(*this, CollectCoinsCoroutine(Handle<Transform>(source), Handle<Transform>(target), amount,
                                              std::move(onBitDoobered), std::move(onComplete)));
}

Routine CoinDoober::CollectCoinsCoroutine(Handle<Transform> source, Handle<Transform> target, int amount,
                                          HandlerList<> onBitDoobered, HandlerList<> onComplete) {
    // With 5 coins 0.1 s apart, they leave at 0.0 to 0.4 s, onComplete comes at about 0.5 s and
    // the last landing at about 0.9 s. An amount of 0 or less goes straight to onComplete.
    for (int i = 0; i < amount; ++i) {
        if (_coinPrefab != nullptr && source && target) {
            GameObject& coin = _coinPrefab->Instantiate(source.Get());
            // The callback is copied for each coin, since later coins need it too.
            CollectCoin(coin.transform(), *target, onBitDoobered);
        } else if (!onBitDoobered.empty()) {
            onBitDoobered.Invoke();  // no coin to fly: it counts as landed at once
        }
        if (_collectCoinsDelay) {
            co_await WaitForSeconds(*_collectCoinsDelay);
        } else {
            co_await NextFrame();
        }
    }
    if (!onComplete.empty()) {
        onComplete.Invoke();
    }
}

void CoinDoober::CollectCoin(Transform& coin, Transform& target, HandlerList<> onBitDoobered) {
    const glm::vec3 landing = target.position();
    // The landing is one step: a sequence stops at a tween whose target is gone, so the report
    // cannot come as a step of its own after the coin's destruction.
    TweenCallback land = [coinObject = Handle<GameObject>(coin.gameObject()),
                          report = std::move(onBitDoobered)] {
        if (GameObject* landed = coinObject.Get()) {
            Engine::Current()->Destroy(*landed);
        }
        if (!report.empty()) {
            report.Invoke();
        }
    };
    Tweens::MakeSequence()
        .Append(Tweens::Move(coin, landing, kCoinFlightSeconds))
        .AppendCallback(std::move(land));
}

}  // namespace Common::Animations
