#include "game/dialogue/TriggerCharacterAnimatorCommandListener.h"

#include "engine/animation/Animator.h"

void TriggerCharacterAnimatorCommandListener::PerformCommand(std::span<const std::string> parameters) {
    CharacterViewController* controller = _characterViewController.Get();
    ::Animator* animator = controller != nullptr ? controller->Animator() : nullptr;
    if (parameters.empty() || animator == nullptr) {
        return;
    }
    animator->SetTrigger(parameters[0]);
}
