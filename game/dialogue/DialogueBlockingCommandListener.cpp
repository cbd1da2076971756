/*
 * Keeps a blocking command handler on whichever runner the variable publishes, from enabling to
 * disabling. Both ends go through RunnerAttachment with the same callback, which moves the handler
 * from the old runner to the new one.
 */
#include "game/dialogue/DialogueBlockingCommandListener.h"

#include "game/variables/RunnerAttachment.h"

void DialogueBlockingCommandListener::OnEnable() {
    RunnerAttachment::Follow<&DialogueBlockingCommandListener::OnDialogueRunnerChanged>(_dialogueRunner,
                                                                                        this);
}

void DialogueBlockingCommandListener::OnDisable() {
    RunnerAttachment::Leave<&DialogueBlockingCommandListener::OnDialogueRunnerChanged>(_dialogueRunner, this);
}

void DialogueBlockingCommandListener::OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                                              const Handle<Yarn::DialogueRunner>& newValue) {
    // Either handle may be empty. Removal goes by name, so CommandString must give the same word
    // here as when the handler was added.
    if (Yarn::DialogueRunner* runner = oldValue.Get()) {
        runner->RemoveCommandHandler(CommandString());
    }
    if (Yarn::DialogueRunner* runner = newValue.Get()) {
        runner->AddBlockingCommandHandler(
            CommandString(),
            RunnerAttachment::Blocking<&DialogueBlockingCommandListener::PerformCommand>(*this));
    }
}
