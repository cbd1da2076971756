#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/routines/Routine.h"

#include "game/variables/TransformReference.h"

class Animator;
class BoolVariable;
class CharacterViewController;
class CharacterViewVariable;
class DooberSpawner;
class GameObject;
class Image;
class InteractableCharacterCollection;
class InteractableCharacterVariable;
class ParticleSystem;
class Prefab;
class SceneLoader;
class VirtualCameraBase;
class YarnProgramVariable;
namespace Yarn {
class YarnProgram;
}

// A character of a level that the player talks to by walking up to it.
//
// Every frame, while the player (`_playerTransform`) is within `_interactionFillDistance`, the ring
// fills at `_interactionFillSpeed` per second with a light haptic pulse about every 0.1 s; outside it
// drains at the same speed. The ring image always shows 0.05 + 0.9 x the fill clamped to 0..1, so it
// never looks quite empty or quite full. A full ring calls OnClick, which starts the dialogue: the
// focus camera comes on, the screen fades after 0.4 s, and 0.5 s later the shared "current" variables
// point at this character, its visual and its program, and the dialogue scene is loaded. The fill is
// then set to -100, so the ring stays empty and quiet while the player stays near.
//
// The character expects to be disabled while its dialogue runs (scene wiring hides the level's world)
// and enabled again afterwards. Each enable clears the pending start and plays the ending routine: if
// the dialogue was won it shows the evil turn at once, the focus camera goes off after one frame, the
// portal opens at 2.5 s, the character sinks and shrinks from 3.5 s, and at 4.4 s it sends its reward
// icon, becomes done, raises EventIsDone and hides itself. A won character disabled before that is
// done at once, without an icon, and stays hidden.
class AudioClip;

class InteractableCharacter : public Component {
public:
    static void Describe(TypeBuilder<InteractableCharacter>& type);

    // Serialized fields, in this order.
    InteractableCharacterCollection* _collection = nullptr;
    Handle<SceneLoader> _dialogueSceneLoader;
    Handle<VirtualCameraBase> _focusCamera;
    InteractableCharacterVariable* _currentCharacter = nullptr;
    YarnProgramVariable* _currentYarnProgram = nullptr;
    Yarn::YarnProgram* _yarnProgram = nullptr;
    Handle<CharacterViewController> _characterViewController;
    Prefab* _characterViewPrefab = nullptr;
    CharacterViewVariable* _currentCharacterViewPrefab = nullptr;
    std::vector<Handle<GameObject>> _interactableCanvases;
    Handle<Animator> _hellPortalAnimator;
    Handle<Image> _interactionFillImage;
    float _interactionFillDistance = 2.0f;  // world units
    float _interactionFillSpeed = 1.0f;     // full rings per second
    TransformReference _playerTransform;
    BoolVariable* _screenFadeActive = nullptr;
    std::string _startingFaceTrigger;
    std::string _endFaceTrigger = "Angry";
    Handle<ParticleSystem> _endParticles;
    Handle<DooberSpawner> _dooberSpawner;  // the level's InteractableCharacterDooberSpawner
    // Sounds (none: quiet): a blip with each pulse of the filling ring, its pitch rising with the
    // fill (an octave from empty to full); the portal opening and the character sinking into it.
    const AudioClip* _fillSound = nullptr;
    const AudioClip* _portalSound = nullptr;
    const AudioClip* _sinkSound = nullptr;

    // Run-time state.
    float _currentInteractionFill = 0.0f;  // 1 is full; not clamped while the player is in range
    bool _dialogueStarted = false;
    float _timeUntilNextHaptic = 0.0f;  // seconds

    // Raised once when IsDone becomes true.
    HandlerList<> EventIsDone;

    bool DialogueSuccess() const { return _dialogueSuccess; }
    void SetDialogueSuccess(bool success) { _dialogueSuccess = success; }
    bool IsDone() const { return _isDone; }

    // Requests the dialogue start; ignored while one is pending and after a won dialogue.
    void OnClick();
    // For testing: marks the dialogue won and plays the ending at once.
    void DebugFinish();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine StartDialogue();
    Routine OnEnableCoroutine();
    ::Animator* ViewAnimator() const;
    void BecomeDone();

    bool _dialogueSuccess = false;
    bool _isDone = false;
};
