/*
 * Swaps the script a runner plays when the program reference changes. The old program is taken out
 * before the new one is checked, so a null or uncompiled program leaves the runner stopped and
 * empty.
 */
#include "game/dialogue/YarnProgramSwitcher.h"

#include "engine/data/TypeBuilder.h"

void YarnProgramSwitcher::OnValueChanged(Yarn::YarnProgram* /*oldValue*/, Yarn::YarnProgram* newValue) {
    Yarn::DialogueRunner* runner = _dialogueRunner.Get();
    if (runner == nullptr) {
        // With no runner, the published variable keeps its value too.
        return;
    }
    runner->Stop();
    runner->Clear();
    if (newValue == nullptr || newValue->GetProgram() == nullptr) {
        return;
    }
    runner->Add(newValue->GetProgram());
    // A start node named by the asset wins; an empty name leaves the choice to the runner.
    if (newValue->StartNode().empty()) {
        runner->StartDialogue();
    } else {
        runner->StartDialogue(newValue->StartNode());
    }
    if (_dialogueRunnerVariable != nullptr) {
        _dialogueRunnerVariable->SetValue(Handle<Yarn::DialogueRunner>());
        _dialogueRunnerVariable->SetValue(_dialogueRunner);
    }
}

void YarnProgramReference::Describe(TypeBuilder<YarnProgramReference>& type) {
    type.PACTUM_FIELD(_value).PACTUM_FIELD(_variable);
}

void YarnProgramSwitcher::Describe(TypeBuilder<YarnProgramSwitcher>& type) {
    type.PACTUM_FIELD(_reference).PACTUM_FIELD(_dialogueRunner).PACTUM_FIELD(_dialogueRunnerVariable);
}
