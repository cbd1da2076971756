#include "game/levels/LevelsRegistration.h"

#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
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
    // The characters' spawner is described on the reward icons' spawner base.
    registry.Use(&RegisterRewardsTypes);
    registry.Add<LevelDoneListener>("LevelDoneListener");
    registry.Add<CharacterCountView>("CharacterCountView");
    registry.Add<CharacterCountViewVariable>(
        "CharacterCountViewVariable",
        [](TypeBuilder<CharacterCountViewVariable>& type) { type.PACTUM_FIELD(_resetToDefaultValue); });
    registry.Add<InteractableCharacterDooberSpawner>("InteractableCharacterDooberSpawner");
    registry.Add<Project::LevelAnalytics>("LevelAnalytics");
}

}  // namespace

void RegisterLevelsTypes(TypeRegistry& registry) {
    // The level flow's components hold int and bool references and name the variables' assets.
    registry.Use(&RegisterVariablesTypes);
    if (registry.FindEnum(typeid(LoadSceneMode)) == nullptr) {
        registry.RegisterEnum<LoadSceneMode>(
            "LoadSceneMode", {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
    }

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

    registry.RegisterComponent<SceneDependencyManager>("SceneDependencyManager")
        .Field("_requiredScenes", &SceneDependencyManager::_requiredScenes)
        .Field("_loadProgress", &SceneDependencyManager::_loadProgress);

    registry.RegisterType<BonusLevel>("BonusLevel")
        .Field("_yarnProgram", &BonusLevel::_yarnProgram)
        .Field("_characterPrefab", &BonusLevel::_characterPrefab);
    registry.RegisterComponent<StartBonusLevel>("StartBonusLevel")
        .Field("_bonusLevels", &StartBonusLevel::_bonusLevels)
        .Field("_levelIndex", &StartBonusLevel::_levelIndex)
        .Field("_bonusLevelFade", &StartBonusLevel::_bonusLevelFade)
        .Field("_currentYarnProgram", &StartBonusLevel::_currentYarnProgram)
        .Field("_currentCharacterViewPrefab", &StartBonusLevel::_currentCharacterViewPrefab)
        .Field("_dialogueSceneLoader", &StartBonusLevel::_dialogueSceneLoader)
        .Field("_unloaderSelf", &StartBonusLevel::_unloaderSelf)
        .Method("OnClick", &StartBonusLevel::OnClick);

    registry.RegisterAsset<LevelList>("LevelList").Field("_levelScenes", &LevelList::_levelScenes);
    registry.RegisterComponent<LevelLoader>("LevelLoader")
        .Field("_reference", &LevelLoader::_reference)
        .Field("_levelLoadedSinceGameLaunch", &LevelLoader::_levelLoadedSinceGameLaunch)
        .Field("_allowSceneActivation", &LevelLoader::_allowSceneActivation)
        .Field("_progress", &LevelLoader::_progress)
        .Field("_levelScenes", &LevelLoader::_levelScenes)
        .Field("_randomLevelScenes", &LevelLoader::_randomLevelScenes)
        .Field("_levelList", &LevelLoader::_levelList)
        .Field("_onboarding", &LevelLoader::_onboarding)
        .Field("_callAnalytics", &LevelLoader::_callAnalytics)
        .Field("_bonusLevel", &LevelLoader::_bonusLevel)
        .Field("_dialogueCompleted", &LevelLoader::_dialogueCompleted)
        .Method("OnLevelCompleted", &LevelLoader::OnLevelCompleted);

    registry.RegisterComponent<LevelAutoAdvance>("LevelAutoAdvance")
        .Field("_currentLevel", &LevelAutoAdvance::_currentLevel)
        .Field("_everyFrames", &LevelAutoAdvance::_everyFrames);

    RegisterLevelCompletionTypes(registry);
}
