/*
 * Enters the level flow's types in the type registry, each under a string name.
 * RegisterLevelsTypes is the way in: it pulls in the variables group, adds the scene, dialogue and
 * loader types, then passes the same registry to a file-local helper for the completion types,
 * which pulls in the rewards group.
 */
#include "game/levels/LevelsRegistration.h"

#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/levels/BonusLevel.h"
#include "game/levels/CharacterCountView.h"
#include "game/levels/CharacterCountViewVariable.h"
#include "game/levels/InteractableCharacterDooberSpawner.h"
#include "game/levels/LevelAnalytics.h"
#include "game/levels/LevelDoneListener.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/SceneDependencyManager.h"
#include "game/levels/StartBonusLevel.h"
#include "game/rewards/RewardsRegistration.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/VariablesRegistration.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacterCollection.h"

namespace {

void RegisterLevelCompletionTypes(TypeRegistry& registry) {
    // The characters' spawner is described on the reward icons' spawner base.
    registry.Use(&RegisterRewardsTypes);
    registry.Add<LevelDoneListener>("LevelDoneListener");
    registry.Add<CharacterCountView>("CharacterCountView");
    // The link between the two types around it: the view publishes itself in this variable and the
    // spawner finds it there.
    registry.Add<CharacterCountViewVariable>("CharacterCountViewVariable");
    registry.Add<InteractableCharacterDooberSpawner>("InteractableCharacterDooberSpawner");
    // The registered name leaves out the C++ namespace, so the string must stay unique without it.
    registry.Add<Project::LevelAnalytics>("LevelAnalytics");
}

}  // namespace

void RegisterLevelsTypes(TypeRegistry& registry) {
    // The level flow's components hold int and bool references and name the variables' assets.
    registry.Use(&RegisterVariablesTypes);

    registry.Add<SceneLoader>("SceneLoader");

    registry.Add<SceneUnloader>("SceneUnloader");

    registry.Add<SceneDependencyManager>("SceneDependencyManager");

    // A value record, not a component: content writes it inline as an object of its parts.
    registry.Add<BonusLevel>("BonusLevel");
    registry.Add<StartBonusLevel>("StartBonusLevel");

    // A shared asset; a loader whose _levelList is null uses its own _levelScenes.
    registry.Add<LevelList>("LevelList");
    registry.Add<LevelLoader>("LevelLoader");

    RegisterLevelCompletionTypes(registry);
}
