/*
 * Plays a face state on the close-up's animator, which is looked up through the character view at
 * each command.
 */
#include "game/dialogue/SetCharacterFaceCommandListener.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

void SetCharacterFaceCommandListener::PerformCommand(std::span<const std::string> parameters) {
    CharacterViewController* controller = _characterViewController.Get();
    ::Animator* animator = controller != nullptr ? controller->Animator() : nullptr;
    if (parameters.empty() || animator == nullptr) {
        return;
    }
    // The word is appended as it stands: "character_face Happy" plays "FaceHappy".
    animator->Play("Face" + parameters[0], 1);
}

void SetCharacterFaceCommandListener::Describe(TypeBuilder<SetCharacterFaceCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner).PACTUM_FIELD(_characterViewController);
}
