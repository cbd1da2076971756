#include "game/levels/LevelLoader.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/SceneManager.h"

#include "game/levels/LevelList.h"
#include "game/levels/StartBonusLevel.h"
#include "game/publisher/sdk/AnalyticsManager.h"
#include "game/publisher/sdk/ILevel.h"
#include "game/scenes/SceneLoader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"

namespace {

struct LevelLoaderStatics {
    std::shared_ptr<AsyncOperation> loadSceneOperation;
    std::shared_ptr<AsyncOperation> unloadSceneOperation;
};

LevelLoaderStatics& Statics() {
    return Engine::Current()->Statics<LevelLoaderStatics>();
}

SceneManager& Scenes() {
    return Engine::Current()->Module<SceneManager>();
}

bool IsRunning(const std::shared_ptr<AsyncOperation>& operation) {
    return operation && !operation->isDone();
}

constexpr float kOnboardingDelaySeconds = 1.3f;

}  // namespace

std::shared_ptr<AsyncOperation> LevelLoader::LoadSceneOperation() {
    return Statics().loadSceneOperation;
}

std::shared_ptr<AsyncOperation> LevelLoader::UnloadSceneOperation() {
    return Statics().unloadSceneOperation;
}

const std::vector<std::string>& LevelLoader::LevelScenes() const {
    return _levelList != nullptr ? _levelList->_levelScenes : _levelScenes;
}

const std::string* LevelLoader::SceneForLevel(int level) const {
    const std::vector<std::string>& scenes = LevelScenes();
    if (level < 1 || scenes.empty()) {
        return nullptr;
    }
    return &scenes[static_cast<std::size_t>(level - 1) % scenes.size()];
}

void LevelLoader::Awake() {
    SetLevelLoaded();
    if (_callAnalytics) {
        Quindle::OrvoSDK::Analytics::AnalyticsManager::GetLevel(Value()).ProgressionStart();
    }
}

void LevelLoader::SetLevelLoaded() {
    if (_levelLoadedSinceGameLaunch != nullptr) {
        _levelLoadedSinceGameLaunch->SetValue(true);
    }
}

void LevelLoader::Start() {
    ReferenceBehaviour::Start();
    if (Value() > 1 || !_onboarding) {
        return;
    }
    EventObject& dialogueCompleted = Required(_dialogueCompleted, "_dialogueCompleted");
    _bonusLevel->OnClick();
    dialogueCompleted.Event += Bind<&LevelLoader::OnDialogueCompleted>(this);
}

void LevelLoader::OnDialogueCompleted() {
    Required(_dialogueCompleted, "_dialogueCompleted").Event -= Bind<&LevelLoader::OnDialogueCompleted>(this);
    StartRoutine(*this, LoadOnboarding());
}

Routine LevelLoader::LoadOnboarding() {
    co_await WaitForSeconds(kOnboardingDelaySeconds);
    _onboarding->Load();
}

void LevelLoader::OnLevelCompleted() {
    // The player's progress goes to the disk now, not with whatever the next frames change.
    Engine::Current()->Module<SavedStores>().SaveSoon();
    if (_callAnalytics) {
        Quindle::OrvoSDK::Analytics::AnalyticsManager::GetLevel(Value()).ProgressionComplete();
    }
}

void LevelLoader::OnValueChanged(int /*oldValue*/, int newValue) {
    if (IsRunning(Statics().loadSceneOperation) || IsRunning(Statics().unloadSceneOperation) ||
        _waitForSceneActivationRoutine.IsRunning()) {
        return;
    }
    if (newValue < 1 && !LevelScenes().empty()) {
        // No level has this number: a damaged or hand-edited save (0, -1), or the count wrapped past
        // the largest int. It is read as the count it stands for without the wrap (the number
        // modulo 2^32), mapped into the list, and written back with a warning: after the largest
        // level the next scene of the list follows, and a damaged save plays some level of the list
        // rather than no level at all. The variable's change comes back here with the new number.
        const auto count = static_cast<std::uint32_t>(LevelScenes().size());
        const int mapped = 1 + static_cast<int>((static_cast<std::uint32_t>(newValue) - 1u) % count);
        Log::Warning("LevelLoader: the current level " + std::to_string(newValue) +
                         " is not a level (levels start at 1); playing level " + std::to_string(mapped),
                     this);
        if (_reference._variable != nullptr) {
            _reference._variable->SetValue(mapped);
            return;
        }
        newValue = mapped;  // a constant number: the mapped level is loaded in its place
    }
    const std::string* scene = SceneForLevel(newValue);
    if (scene == nullptr) {
        Log::Error(
            "LevelLoader: '" + gameObject().Name() + "' has no scene for level " + std::to_string(newValue) +
                (LevelScenes().empty() ? " (its list of level scenes is empty)" : " (levels start at 1)") +
                "; nothing is loaded",
            this);
        return;
    }
    if (Scenes().GetSceneByName(*scene) != nullptr) {
        return;
    }
    _waitForSceneActivationRoutine = StartRoutine(*this, LoadScene(*scene));
    if (!_waitingForPermission) {
        // Permission was there at once: the routine is already past its wait.
        _waitForSceneActivationRoutine = {};
    }
}

Routine LevelLoader::LoadScene(std::string scene) {
    _waitingForPermission = true;
    while (!_allowSceneActivation.Value()) {
        co_await NextFrame();
    }
    _waitingForPermission = false;
    _waitForSceneActivationRoutine = {};
    Log::Info("LevelLoader: loading " + scene + " in place of " + gameObject().scene().Name());
    std::shared_ptr<AsyncOperation> load = Scenes().LoadSceneAsync(scene, LoadSceneMode::Additive);
    Statics().loadSceneOperation = load;
    if (!load) {
        co_return;  // the scene manager has logged the missing scene
    }
    load->SetAllowSceneActivation(_allowSceneActivation.Value());
    // The unload starts in the same step that completes the load, so that no frame passes in which
    // the new level is active, the old one not yet unloading, and every loader would accept a change
    // (the old loader would start a second load and then unload itself, stranding it).
    load->completed += [loader = Handle<LevelLoader>(this)](AsyncOperation&) {
        if (LevelLoader* self = loader.Get()) {
            self->StartUnloadingOwnScene();
        }
    };
    co_await WaitForLoadOperation();
}

void LevelLoader::StartUnloadingOwnScene() {
    if (_unloadStarted) {
        return;
    }
    _unloadStarted = true;
    SetLevelLoaded();
    Statics().unloadSceneOperation = Scenes().UnloadSceneAsync(gameObject().scene());
}

Routine LevelLoader::WaitForLoadOperation() {
    // The load this loader started: no other level load can start while it runs.
    const std::shared_ptr<AsyncOperation> load = Statics().loadSceneOperation;
    while (load && !load->isDone()) {
        co_await NextFrame();
        if (_progress != nullptr) {
            _progress->SetValue(load->progress());
        }
        // A permission that turns false holds the new scene back before it activates; a finished
        // load is left alone, so a permission that drops afterwards cannot keep the old level.
        if (!load->isDone()) {
            load->SetAllowSceneActivation(_allowSceneActivation.Value());
        }
    }
    StartUnloadingOwnScene();  // normally done already, by the load's completion
    std::shared_ptr<AsyncOperation> unload = Statics().unloadSceneOperation;
    if (!unload) {
        co_return;
    }
    // The unload destroys this loader, which normally ends the routine first. (A plain frame loop:
    // no awaitable temporary holding a shared pointer, which GCC 12 mishandles inside co_await.)
    while (!unload->isDone()) {
        co_await NextFrame();
    }
}

void LevelLoader::Describe(TypeBuilder<LevelLoader>& type) {
    type.PACTUM_FIELD(_reference)
        .PACTUM_FIELD(_levelLoadedSinceGameLaunch)
        .PACTUM_FIELD(_allowSceneActivation)
        .PACTUM_FIELD(_progress)
        .PACTUM_FIELD(_levelScenes)
        .PACTUM_FIELD(_randomLevelScenes)
        .PACTUM_FIELD(_levelList)
        .PACTUM_FIELD(_onboarding)
        .PACTUM_FIELD(_callAnalytics)
        .PACTUM_FIELD(_bonusLevel)
        .PACTUM_FIELD(_dialogueCompleted)
        .PACTUM_METHOD(OnLevelCompleted);
}
