#pragma once

#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

#include "game/variables/DialogueRunnerVariable.h"

class BoolVariable;
class CharacterViewController;
class CharacterViewVariable;
class InteractableCharacterVariable;
class SceneLoader;
class SceneUnloader;
class VirtualCameraBase;

// The dialogue scene's controller. When created it raises the dialogue-running flag, asks for the
// interface scene and puts the current character's visual into the close-up; for the first frame it
// makes the transition camera the live one, so the view then blends to the dialogue's own camera.
//
// It answers "end_dialogue" on the published runner: the interface scene goes; "win" marks the
// current character's dialogue as won (when there is a live one) and "lose" does not, and both close
// the scene: the transition camera comes back, 0.4 seconds later the screen fades, 0.5 seconds
// after that the scene unloads itself, and the fade lifts when the unload has finished. Any other
// word only removes the interface; no word at all is an authoring slip and is ignored. The flag
// comes down when the controller is destroyed with its scene.
class DialogueSceneController : public Component {
public:
    static void Describe(TypeBuilder<DialogueSceneController>& type);
    static constexpr int kTransitionPriorityRaised = 10000;
    static constexpr int kTransitionPriorityLowered = 0;
    static constexpr float kCameraSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.5f;

    // Serialized fields, in this order.
    DialogueRunnerVariable* _dialogueRunner = nullptr;
    Handle<SceneLoader> _uiSceneLoader;
    Handle<SceneUnloader> _sceneUnloaderSelf;
    BoolVariable* _dialogueIsRunning = nullptr;
    Handle<VirtualCameraBase> _transitionCamera;
    InteractableCharacterVariable* _activeCharacter = nullptr;
    Handle<CharacterViewController> _characterView;
    CharacterViewVariable* _currentCharacterViewPrefab = nullptr;
    BoolVariable* _screenFadeActive = nullptr;

    // Starts the closing sequence (bound in scene data; "end_dialogue" starts it too).
    void CloseScene();
    void OnEnd(std::span<const std::string> parameters);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                 const Handle<Yarn::DialogueRunner>& newValue);
    void SetTransitionPriority(int priority);
    Routine StartTransition();
    Routine CloseSceneCoroutine();
};
