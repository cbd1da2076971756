#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/routines/Routine.h"

class Prefab;
class Transform;

namespace Common::Animations {

// Sends coins one after another from a world point to another. Each coin is made from
// `_coinPrefab` as a child of the source, flies in 0.5 s (quadratic ease-out) to where the target
// was when that coin left, is destroyed and reports its arrival. The run's completion comes
// `amount` x `_coinsCollectionInterval` seconds after the start, whether or not the last coins have
// landed. Runs may overlap; they end with this component's object, but a coin already flying keeps
// flying to its end. A coin that cannot be made (no prefab, the source or target gone) reports its
// arrival at once, so whoever counts arrivals is never owed one.
class CoinDoober : public Component {
public:
    static void Describe(TypeBuilder<CoinDoober>& type);

    // Serialized fields.
    float _coinsCollectionInterval = 0.1f;  // seconds between two coins
    Prefab* _coinPrefab = nullptr;          // one coin, a world object

    // Starts a run and returns at once. Either callback may be empty.
    void DooberCoins(Transform& source, Transform& target, int amount, HandlerList<> onBitDoobered = {},
                     HandlerList<> onComplete = {});
    // Flies one existing coin to where `target` is now.
    void CollectCoin(Transform& coin, Transform& target, HandlerList<> onBitDoobered = {});

protected:
    void Start() override;

private:
    Routine CollectCoinsCoroutine(Handle<Transform> source, Handle<Transform> target, int amount,
                                  HandlerList<> onBitDoobered, HandlerList<> onComplete);

    // The wait between two coins, made when the component starts; a run begun before that waits
    // one frame between coins instead.
    std::optional<float> _collectCoinsDelay;
};

}  // namespace Common::Animations
