#include "game/dialogue/YarnProgramSwitcher.h"

void YarnProgramSwitcher::OnValueChanged(Yarn::YarnProgram* /*oldValue*/, Yarn::YarnProgram* newValue) {
    Yarn::DialogueRunner* runner = _dialogueRunner.Get();
    if (runner == nullptr) {
        return;
    }
    runner->Stop();
    runner->Clear();
    if (newValue == nullptr || newValue->GetProgram() == nullptr) {
        return;
    }
    runner->Add(newValue->GetProgram());
    runner->StartDialogue();
    if (_dialogueRunnerVariable != nullptr) {
        _dialogueRunnerVariable->SetValue(Handle<Yarn::DialogueRunner>());
        _dialogueRunnerVariable->SetValue(_dialogueRunner);
    }
}
