#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueRunner.h"

#include "game/variables/Reference.h"
#include "game/variables/Variable.h"

// The dialogue runner that is playing (or none), to which every command handler attaches. Only the
// program switcher writes it. A runner that has been destroyed (its dialogue scene unloaded) reads
// as none and equals none, so a later dialogue that publishes its own runner is always a change.
class DialogueRunnerVariable : public Variable<Handle<Yarn::DialogueRunner>> {
public:
    static void Describe(TypeBuilder<DialogueRunnerVariable>& type);
};

class DialogueRunnerReference : public Reference<Handle<Yarn::DialogueRunner>, DialogueRunnerVariable> {
public:
    static void Describe(TypeBuilder<DialogueRunnerReference>& type);
    using Reference::Reference;
};
