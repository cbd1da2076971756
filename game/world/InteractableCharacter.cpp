/*
 * Runs a character the player can approach: standing near it fills a ring, a full ring starts the
 * dialogue scene, and a successful dialogue is followed by a timed ending. Update feeds the fill
 * and calls OnClick, whose routine publishes the character's data in shared variables before
 * loading the scene. OnEnable clears the started flag and runs the second routine, which plays the
 * ending only when _dialogueSuccess is set. For the whole ending to play, that flag has to be set
 * before the object is enabled again; DebugFinish sets it and starts the ending directly.
 */
#include "game/world/InteractableCharacter.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include "game/rewards/DooberSpawner.h"
#include "game/scenes/SceneLoader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacterCollection.h"
#include "game/world/InteractableCharacterVariable.h"

namespace {

constexpr float kHapticInterval = 0.1f;  // seconds between pulses while the ring fills
constexpr float kHapticIntensity = 0.1f;
constexpr float kHapticSharpness = 0.1f;
// The ring stays between 0.05 and 0.95: a fill of 0.5 shows 0.05 + 0.9 x 0.5 = 0.5.
constexpr float kRingEmpty = 0.05f;  // what the ring shows at fill 0
constexpr float kRingSpan = 0.9f;    // what a whole fill adds to it
// Far enough below zero that the fill stays under 1, and the pulses stay silent, for a long time
// while the player remains in range: at a speed of 1 it needs 101 seconds to reach 1 again.
constexpr float kFillAfterDialogueRequest = -100.0f;

constexpr float kFocusBeforeFadeSeconds = 0.4f;
constexpr float kFadeBeforeLoadSeconds = 0.5f;
constexpr float kPortalOpensAfterSeconds = 2.5f;
constexpr float kDescentAfterPortalSeconds = 1.0f;
constexpr float kDoneAfterDescentSeconds = 0.9f;
constexpr float kDescentSeconds = 0.5f;
constexpr float kDescentHeight = -2.5f;
constexpr float kDescentScale = 0.6f;

}  // namespace

void InteractableCharacter::Describe(TypeBuilder<InteractableCharacter>& type) {
    type.PACTUM_FIELD(_collection)
        .PACTUM_FIELD(_dialogueSceneLoader)
        .PACTUM_FIELD(_focusCamera)
        .PACTUM_FIELD(_currentCharacter)
        .PACTUM_FIELD(_currentYarnProgram)
        .PACTUM_FIELD(_yarnProgram)
        .PACTUM_FIELD(_characterViewController)
        .PACTUM_FIELD(_characterViewPrefab)
        .PACTUM_FIELD(_currentCharacterViewPrefab)
        .PACTUM_FIELD(_interactableCanvases)
        .PACTUM_FIELD(_hellPortalAnimator)
        .PACTUM_FIELD(_interactionFillImage)
        .PACTUM_FIELD(_interactionFillDistance)
        .PACTUM_FIELD(_interactionFillSpeed)
        .PACTUM_FIELD(_playerTransform)
        .PACTUM_FIELD(_screenFadeActive)
        .PACTUM_FIELD(_startingFaceTrigger)
        .PACTUM_FIELD(_endFaceTrigger)
        .PACTUM_FIELD(_endParticles)
        .PACTUM_FIELD(_dooberSpawner)
        .PACTUM_FIELD(_fillSound)
        .PACTUM_FIELD(_portalSound)
        .PACTUM_FIELD(_sinkSound)
        .PACTUM_METHOD(OnClick)
        .PACTUM_METHOD(DebugFinish)
        .PACTUM_METHOD(SetDialogueSuccess);
}

void InteractableCharacter::Awake() {
    if (_collection != nullptr) {
        _collection->Add(Handle<InteractableCharacter>(*this));
    }
    if (CharacterViewController* controller = _characterViewController.Get()) {
        if (_characterViewPrefab != nullptr) {
            controller->SetCharacterViewPrefab(_characterViewPrefab);
        }
        // Done after the swap, because a new instance comes with its template's own outline
        // setting.
        controller->SetOutlineEnabled(true);
    }
}

void InteractableCharacter::Start() {
    if (!_startingFaceTrigger.empty()) {
        if (::Animator* animator = ViewAnimator()) {
            animator->Play("Face" + _startingFaceTrigger);
        }
    }
}

void InteractableCharacter::OnDestroy() {
    if (_collection != nullptr) {
        _collection->Remove(Handle<InteractableCharacter>(*this));
    }
}

void InteractableCharacter::Update() {
    Transform* player = _playerTransform.Value().Get();
    if (player == nullptr) {
        return;
    }
    const float frameTime = Time::deltaTime();
    const float distance = glm::distance(player->position(), transform().position());
    if (distance <= _interactionFillDistance) {
        _currentInteractionFill += frameTime * _interactionFillSpeed;
        // The timer only runs down in the other branch, so while the player stays in range two
        // pulses are at least 0.1 seconds apart. The sound's second argument climbs from 1 to 2
        // with the fill.
        if (_timeUntilNextHaptic <= 0.0f && _currentInteractionFill > 0.0f && !_dialogueStarted) {
            _timeUntilNextHaptic = kHapticInterval;
            Haptics::PlayTransient(kHapticIntensity, kHapticSharpness);
            AudioClip::Play(_fillSound, 1.0f + std::clamp(_currentInteractionFill, 0.0f, 1.0f));
        } else {
            _timeUntilNextHaptic -= frameTime;
        }
        // The fill is not capped here, so a player who stays in range brings it here every frame
        // until StartDialogue resets the fill; OnClick ignores the repeats.
        if (_currentInteractionFill >= 1.0f) {
            OnClick();
        }
    } else {
        _timeUntilNextHaptic = 0.0f;
        // Clamping to 0..1 out of range also turns the large negative fill left by a dialogue
        // request into 0, so a return starts a fresh count.
        _currentInteractionFill = Clamp01(_currentInteractionFill - frameTime * _interactionFillSpeed);
    }
    if (Image* ring = _interactionFillImage.Get()) {
        ring->SetFillAmount(kRingEmpty + kRingSpan * Clamp01(_currentInteractionFill));
    }
}

void InteractableCharacter::OnClick() {
    if (_dialogueStarted || _dialogueSuccess) {
        return;
    }
    // Set before the routine starts, since the routine waits and Update may call again meanwhile.
    _dialogueStarted = true;
    StartRoutine(*this, StartDialogue());
}

void InteractableCharacter::DebugFinish() {
    _dialogueSuccess = true;
    StartRoutine(*this, OnEnableCoroutine());
}

Routine InteractableCharacter::StartDialogue() {
    if (VirtualCameraBase* focus = _focusCamera.Get()) {
        focus->gameObject().SetActive(true);
    }
    co_await WaitForSeconds(kFocusBeforeFadeSeconds);
    if (_screenFadeActive != nullptr) {
        _screenFadeActive->SetValue(true);
    }
    co_await WaitForSeconds(kFadeBeforeLoadSeconds);
    // The three variables are filled before Load, so that the dialogue scene can find this
    // character's view, handle and program when it starts.
    if (_currentCharacterViewPrefab != nullptr) {
        _currentCharacterViewPrefab->SetValue(_characterViewPrefab);
    }
    if (_currentCharacter != nullptr) {
        _currentCharacter->SetValue(Handle<InteractableCharacter>(*this));
    }
    if (_currentYarnProgram != nullptr) {
        _currentYarnProgram->SetValue(_yarnProgram);
    }
    if (SceneLoader* loader = _dialogueSceneLoader.Get()) {
        // The fade is a shared asset, so the callback names it, not this character (which is
        // disabled, and may be gone, by the time the load finishes).
        BoolVariable* fade = _screenFadeActive;
        loader->Load(SceneLoader::Callback([fade](AsyncOperation&) {
            if (fade != nullptr) {
                fade->SetValue(false);
            }
        }));
    }
    _currentInteractionFill = kFillAfterDialogueRequest;
}

void InteractableCharacter::OnEnable() {
    _dialogueStarted = false;
    StartRoutine(*this, OnEnableCoroutine());
}

// Without success it only switches the focus camera off at the end of the frame. With success the
// waits add up, counted from that end of frame: portal at 2.5 seconds, descent at 3.5, done at
// 4.4.
Routine InteractableCharacter::OnEnableCoroutine() {
    if (_dialogueSuccess) {
        if (ParticleSystem* particles = _endParticles.Get()) {
            particles->Play();
        }
        if (CharacterViewController* controller = _characterViewController.Get()) {
            controller->SetOutlineEnabled(false);
            controller->SetEvilness(1.0f);
        }
        for (const Handle<GameObject>& canvas : _interactableCanvases) {
            if (canvas) {
                canvas->SetActive(false);
            }
        }
        if (::Animator* animator = ViewAnimator()) {
            animator->Play("DriveToHell");
            if (!_endFaceTrigger.empty()) {
                animator->Play("Face" + _endFaceTrigger);
            }
        }
    }
    co_await WaitForEndOfFrame();
    if (VirtualCameraBase* focus = _focusCamera.Get()) {
        focus->gameObject().SetActive(false);
    }
    if (!_dialogueSuccess) {
        co_return;
    }
    co_await WaitForSeconds(kPortalOpensAfterSeconds);
    if (::Animator* portal = _hellPortalAnimator.Get()) {
        portal->SetTrigger("OpenPortal");
    }
    AudioClip::Play(_portalSound);
    co_await WaitForSeconds(kDescentAfterPortalSeconds);
    // Looked up again after the waits, since the view may have been swapped or destroyed
    // meanwhile. The tweens take 0.5 seconds and so end within the 0.9 second wait below.
    if (::Animator* animator = ViewAnimator()) {
        Transform& view = animator->transform();
        Tweens::LocalMoveY(view, kDescentHeight, kDescentSeconds);
        Tweens::Scale(view, kDescentScale, kDescentSeconds);
    }
    AudioClip::Play(_sinkSound);
    if (ParticleSystem* particles = _endParticles.Get()) {
        particles->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    }
    co_await WaitForSeconds(kDoneAfterDescentSeconds);
    // Spawned before BecomeDone, which switches this object off.
    if (DooberSpawner* spawner = _dooberSpawner.Get()) {
        spawner->Spawn();
    }
    // Raised without testing IsDone: the ending only gets here once.
    BecomeDone();
}

void InteractableCharacter::OnDisable() {
    // Covers an ending cut short because the object was switched off: EventIsDone is still raised,
    // so listeners do not miss a successful character.
    if (_dialogueSuccess && !_isDone) {
        BecomeDone();
    }
}

void InteractableCharacter::BecomeDone() {
    // The flag has to be set first: switching the object off leads to OnDisable, which would
    // otherwise call BecomeDone again.
    _isDone = true;
    EventIsDone.Invoke();
    gameObject().SetActive(false);
}

::Animator* InteractableCharacter::ViewAnimator() const {
    // Null when there is no controller or it hosts no instance, so callers test the result.
    CharacterViewController* controller = _characterViewController.Get();
    return controller != nullptr ? controller->Animator() : nullptr;
}
