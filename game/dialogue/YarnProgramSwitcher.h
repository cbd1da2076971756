#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueRunner.h"

#include "game/variables/DialogueRunnerVariable.h"
#include "game/variables/ReferenceBehaviour.h"
#include "game/variables/YarnProgramVariable.h"

class YarnProgramReference : public Reference<Yarn::YarnProgram*, YarnProgramVariable> {
public:
    static void Describe(TypeBuilder<YarnProgramReference>& type);
    using Reference::Reference;
};

// Feeds the current dialogue program to the runner and publishes the runner. When enabled, and on
// every change of the program while enabled: the runner is stopped and cleared; with a program (an
// asset whose script compiled) it is added, the dialogue starts at the runner's start node, and
// `_dialogueRunnerVariable` is set to none and then to the runner, so that every command listener
// detaches and attaches again even when the same runner was published before. Without a program
// nothing starts and nothing is published.
//
// The dialogue starts before the runner is published: what the script delivers up to its first line
// or blocking command reaches only handlers attached earlier, or the line view.
class YarnProgramSwitcher
    : public ReferenceBehaviour<Yarn::YarnProgram*, YarnProgramVariable, YarnProgramReference> {
public:
    static void Describe(TypeBuilder<YarnProgramSwitcher>& type);
    // Serialized fields.
    Handle<Yarn::DialogueRunner> _dialogueRunner;
    DialogueRunnerVariable* _dialogueRunnerVariable = nullptr;

protected:
    void OnValueChanged(Yarn::YarnProgram* oldValue, Yarn::YarnProgram* newValue) override;
};
