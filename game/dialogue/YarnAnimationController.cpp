/*
 * Offers a script command, named by `_commandHandlerName`, that sets an animator trigger, and
 * moves it along when the referenced runner changes.
 */
#include "game/dialogue/YarnAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/RunnerAttachment.h"

void YarnAnimationController::OnValueChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                             const Handle<Yarn::DialogueRunner>& newValue) {
    if (Yarn::DialogueRunner* runner = oldValue.Get()) {
        // Removal uses the same name as registration, so the name must not change while a runner
        // holds the handler.
        runner->RemoveCommandHandler(_commandHandlerName);
    }
    if (Yarn::DialogueRunner* runner = newValue.Get()) {
        runner->AddCommandHandler(
            _commandHandlerName,
            RunnerAttachment::Plain<&YarnAnimationController::SetAnimatorTrigger>(*this));
    }
}

void YarnAnimationController::OnDestroy() {
    ReferenceBehaviour::OnDestroy();
    // The handler is bound to this component and must not outlive it on the runner.
    if (Yarn::DialogueRunner* runner = Value().Get()) {
        runner->RemoveCommandHandler(_commandHandlerName);
    }
}

void YarnAnimationController::SetAnimatorTrigger(std::span<const std::string> parameters) {
    ::Animator* animator = _animator.Get();
    // Exactly one word is accepted; none, or two, does nothing.
    if (parameters.size() != 1 || animator == nullptr) {
        return;
    }
    animator->SetTrigger(parameters[0]);
}

void YarnAnimationController::Describe(TypeBuilder<YarnAnimationController>& type) {
    type.PACTUM_FIELD(_reference).PACTUM_FIELD(_animator).PACTUM_FIELD(_commandHandlerName);
}
