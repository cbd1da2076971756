#include "game/levels/LevelsRegistration.h"

#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/dialogue/YarnProgramVariable.h"
#include "game/levels/BonusLevel.h"
#include "game/levels/CharacterCountView.h"
#include "game/levels/CharacterCountViewVariable.h"
#include "game/levels/InteractableCharacterDooberSpawner.h"
#include "game/levels/LevelAnalytics.h"
#include "game/levels/LevelAutoAdvance.h"
#include "game/levels/LevelDoneListener.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/SceneDependencyManager.h"
#include "game/levels/SceneLoader.h"
#include "game/levels/SceneUnloader.h"
#include "game/levels/StartBonusLevel.h"
#include "game/rewards/RewardsRegistration.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/VariablesRegistration.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacterCollection.h"

namespace {

void RegisterLevelCompletionTypes(TypeRegistry& registry) {
    // The characters' spawner shares the reward icons' fields.
    registry.Use(&RegisterRewardsTypes);
    registry.Add<LevelDoneListener>("LevelDoneListener");
    registry.Add<CharacterCountView>("CharacterCountView");
    registry.RegisterAsset<CharacterCountViewVariable>("CharacterCountViewVariable")
        .Field("_resetToDefaultValue", &CharacterCountViewVariable::_resetToDefaultValue);
    registry.Add<InteractableCharacterDooberSpawner>("InteractableCharacterDooberSpawner");
    registry.RegisterComponent<Project::LevelAnalytics>("LevelAnalytics")
        .Field("_currentLevel", &Project::LevelAnalytics::_currentLevel)
        .Method("SendLevelStart", &Project::LevelAnalytics::SendLevelStart)
        .Method("SendLevelWon", &Project::LevelAnalytics::SendLevelWon)
        .Method("SendLevelLoss", &Project::LevelAnalytics::SendLevelLoss);
}

}  // namespace

void RegisterLevelsTypes(TypeRegistry& registry) {
    // The level flow's components hold int and bool references and name the variables' assets.
    registry.Use(&RegisterVariablesTypes);

    registry.RegisterComponent<SceneLoader>("SceneLoader")
        .Field("_sceneName", &SceneLoader::_sceneName)
        .Field("_loadSceneMode", &SceneLoader::_loadSceneMode)
        .Field("_preload", &SceneLoader::_preload)
        .Method("Preload", &SceneLoader::Preload)
        .Method("AllowSceneActivation", &SceneLoader::AllowSceneActivation)
        .Method("Load", static_cast<void (SceneLoader::*)()>(&SceneLoader::Load))
        // Load(seconds): scene events name one method per name, so the delayed load has its own.
        .Method("WaitAndLoad", static_cast<void (SceneLoader::*)(float)>(&SceneLoader::Load))
        .Method("Unload", &SceneLoader::Unload);

    registry.RegisterComponent<SceneUnloader>("SceneUnloader")
        .Method("UnloadScene", static_cast<void (SceneUnloader::*)()>(&SceneUnloader::UnloadScene));

    registry.Add<SceneDependencyManager>("SceneDependencyManager");

    registry.Add<BonusLevel>("BonusLevel");
    registry.Add<StartBonusLevel>("StartBonusLevel");

    registry.Add<LevelList>("LevelList");
    registry.Add<LevelLoader>("LevelLoader");

    registry.Add<LevelAutoAdvance>("LevelAutoAdvance");

    RegisterLevelCompletionTypes(registry);
}
