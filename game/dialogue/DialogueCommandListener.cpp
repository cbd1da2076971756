/*
 * Ties a non-blocking command handler to the published runner while the component is enabled.
 * OnEnable and OnDisable must name the same callback, which takes the handler off the old runner
 * before adding it to the new.
 */
#include "game/dialogue/DialogueCommandListener.h"

#include "game/variables/RunnerAttachment.h"

void DialogueCommandListener::OnEnable() {
    RunnerAttachment::Follow<&DialogueCommandListener::OnDialogueRunnerChanged>(_dialogueRunner, this);
}

void DialogueCommandListener::OnDisable() {
    RunnerAttachment::Leave<&DialogueCommandListener::OnDialogueRunnerChanged>(_dialogueRunner, this);
}

void DialogueCommandListener::OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                                      const Handle<Yarn::DialogueRunner>& newValue) {
    // Tested separately from the new runner, since a runner may appear, vanish or be replaced.
    if (Yarn::DialogueRunner* runner = oldValue.Get()) {
        runner->RemoveCommandHandler(CommandString());
    }
    if (Yarn::DialogueRunner* runner = newValue.Get()) {
        runner->AddCommandHandler(CommandString(),
                                  RunnerAttachment::Plain<&DialogueCommandListener::PerformCommand>(*this));
    }
}
