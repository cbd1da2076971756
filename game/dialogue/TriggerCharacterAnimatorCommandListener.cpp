/*
 * Sets an animator trigger named by a command's first word, on the animator the character view
 * gives when the command arrives.
 */
#include "game/dialogue/TriggerCharacterAnimatorCommandListener.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

void TriggerCharacterAnimatorCommandListener::PerformCommand(std::span<const std::string> parameters) {
    CharacterViewController* controller = _characterViewController.Get();
    ::Animator* animator = controller != nullptr ? controller->Animator() : nullptr;
    // Checked before parameters[0] is read, since indexing an empty span is undefined.
    if (parameters.empty() || animator == nullptr) {
        return;
    }
    animator->SetTrigger(parameters[0]);
}

void TriggerCharacterAnimatorCommandListener::Describe(
    TypeBuilder<TriggerCharacterAnimatorCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner).PACTUM_FIELD(_characterViewController);
}
