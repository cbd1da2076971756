/*
 * Runs a dialogue scene from opening to unload through shared flags, a camera priority and two
 * routines. Awake prepares the shared state, Start makes the camera cut, and OnEnable and
 * OnDisable tie "end_dialogue" to whichever runner the variable holds. That command passes through
 * OnEnd to CloseScene, whose routine finally asks the unloader to remove the scene.
 */
#include "game/dialogue/DialogueSceneController.h"

#include "engine/camera/VirtualCameraBase.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"

#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/RunnerAttachment.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterVariable.h"

void DialogueSceneController::Awake() {
    if (_dialogueIsRunning != nullptr) {
        _dialogueIsRunning->SetValue(true);
    }
    if (SceneLoader* loader = _uiSceneLoader.Get()) {
        loader->Load();
    }
    if (CharacterViewController* view = _characterView.Get()) {
        // The view is called even without a variable: it then receives null as its prefab.
        view->SetCharacterViewPrefab(
            _currentCharacterViewPrefab != nullptr ? _currentCharacterViewPrefab->Value() : nullptr);
    }
}

void DialogueSceneController::OnEnable() {
    RunnerAttachment::Follow<&DialogueSceneController::OnDialogueRunnerChanged>(_dialogueRunner, this);
}

void DialogueSceneController::OnDisable() {
    // Must name the same method and object as the Follow in OnEnable; change the two together.
    RunnerAttachment::Leave<&DialogueSceneController::OnDialogueRunnerChanged>(_dialogueRunner, this);
}

void DialogueSceneController::Start() {
    StartRoutine(*this, StartTransition());
}

void DialogueSceneController::OnDestroy() {
    // Lowered here and not in OnDisable, so merely disabling the controller leaves the flag up.
    if (_dialogueIsRunning != nullptr) {
        _dialogueIsRunning->SetValue(false);
    }
}

void DialogueSceneController::OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                                      const Handle<Yarn::DialogueRunner>& newValue) {
    // Either handle may be empty. Removal comes first, so a runner passed as both old and new
    // still ends up with the command.
    if (Yarn::DialogueRunner* runner = oldValue.Get()) {
        runner->RemoveCommandHandler("end_dialogue");
    }
    if (Yarn::DialogueRunner* runner = newValue.Get()) {
        runner->AddCommandHandler("end_dialogue",
                                  RunnerAttachment::Plain<&DialogueSceneController::OnEnd>(*this));
    }
}

void DialogueSceneController::SetTransitionPriority(int priority) {
    if (VirtualCameraBase* camera = _transitionCamera.Get()) {
        camera->SetPriority(priority);
    }
}

Routine DialogueSceneController::StartTransition() {
    SetTransitionPriority(kTransitionPriorityRaised);
    // Without this wait both priorities would be set in one go and the transition camera would not
    // hold the frame.
    co_await WaitForEndOfFrame();
    SetTransitionPriority(kTransitionPriorityLowered);
}

void DialogueSceneController::OnEnd(std::span<const std::string> parameters) {
    if (parameters.empty()) {
        return;
    }
    if (SceneLoader* loader = _uiSceneLoader.Get()) {
        loader->Unload();
    }
    const std::string& result = parameters[0];
    // The match is exact: "Win" falls to the last branch and returns, with the interface already
    // unloading but the scene still open.
    if (result == "win") {
        // The character reads its success when it is enabled again, after the scene has closed.
        if (InteractableCharacter* character =
                _activeCharacter != nullptr ? _activeCharacter->Value().Get() : nullptr) {
            character->SetDialogueSuccess(true);
        }
    } else if (result != "lose") {
        return;
    }
    CloseScene();
}

void DialogueSceneController::CloseScene() {
    StartRoutine(*this, CloseSceneCoroutine());
}

// The fade comes down from the unload's completion, which runs after this scene is gone: the callback
// holds only the flag asset.
Routine DialogueSceneController::CloseSceneCoroutine() {
    SetTransitionPriority(kTransitionPriorityRaised);
    co_await WaitForSeconds(kCameraSeconds);
    // A local, because naming the member inside the lambda would capture `this`.
    BoolVariable* fade = _screenFadeActive;
    if (fade != nullptr) {
        fade->SetValue(true);
    }
    // With waits of 0.4 and 0.5 seconds, the unload is requested about 0.9 seconds after
    // CloseScene.
    co_await WaitForSeconds(kFadeSeconds);
    if (SceneUnloader* unloader = _sceneUnloaderSelf.Get()) {
        unloader->UnloadScene(SceneUnloader::Callback([fade](AsyncOperation&) {
            if (fade != nullptr) {
                fade->SetValue(false);
            }
        }));
    }
}

void DialogueSceneController::Describe(TypeBuilder<DialogueSceneController>& type) {
    // Fields follow the header's order; CloseScene is listed so scene data can bind to it.
    type.PACTUM_FIELD(_dialogueRunner)
        .PACTUM_FIELD(_uiSceneLoader)
        .PACTUM_FIELD(_sceneUnloaderSelf)
        .PACTUM_FIELD(_dialogueIsRunning)
        .PACTUM_FIELD(_transitionCamera)
        .PACTUM_FIELD(_activeCharacter)
        .PACTUM_FIELD(_characterView)
        .PACTUM_FIELD(_currentCharacterViewPrefab)
        .PACTUM_FIELD(_screenFadeActive)
        .PACTUM_METHOD(CloseScene);
}
