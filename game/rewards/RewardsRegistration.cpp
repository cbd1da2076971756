/*
 * Makes the reward, coin, counter and skin classes known to the type registry, each under a text
 * name, once the animation types they depend on have been requested. The names are plain strings
 * separate from the C++ names, so renaming a class does not change the name it is registered
 * under.
 */
#include "game/rewards/RewardsRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/data/TypeRegistry.h"

#include "game/rewards/CoinDoober.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/CounterReferenceBehaviour.h"
#include "game/rewards/Doober.h"
#include "game/rewards/DooberParticleSystem.h"
#include "game/rewards/DooberSpawner.h"
#include "game/rewards/PlayerSkinView.h"
#include "game/rewards/Skin.h"
#include "game/rewards/SkinCollection.h"
#include "game/rewards/SkinShopRow.h"
#include "game/rewards/SkinVariable.h"

void RegisterRewardsTypes(TypeRegistry& registry) {
    // Curve fields are read with the animation module's Keyframe record.
    registry.Use(&RegisterAnimationTypes);
    registry.Add<Doober>("Doober");
    // Has pure virtual methods, so it cannot be created itself; only its subclasses can.
    registry.AddAbstract<DooberSpawner>("DooberSpawner");
    registry.Add<DooberParticleSystem>("DooberParticleSystem");
    // Registered without its namespace, so the short name must stay unique in the registry.
    registry.Add<Common::Animations::CoinDoober>("CoinDoober");
    registry.Add<CounterReferenceBehaviour>("CounterReferenceBehaviour");
    registry.Add<Skin>("Skin");
    registry.Add<SkinVariable>("SkinVariable");
    registry.Add<SkinPreviewVariable>("SkinPreviewVariable");
    registry.Add<SkinCollection>("SkinCollection");
    registry.Add<CoinReward>("CoinReward");
    registry.Add<PlayerSkinView>("PlayerSkinView");
    registry.Add<SkinShopRow>("SkinShopRow");
}
