#pragma once

#include <span>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/DialogueRunnerVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class Animator;

// Answers the command named `_commandHandlerName` with exactly one word by setting the trigger of
// that name on `_animator` (any other number of words does nothing). It attaches when enabled and
// whenever the published runner changes while it is enabled; disabling it keeps the handler on the
// runner, and only its destruction removes it.
class YarnAnimationController : public ReferenceBehaviour<Handle<Yarn::DialogueRunner>,
                                                          DialogueRunnerVariable, DialogueRunnerReference> {
public:
    static void Describe(TypeBuilder<YarnAnimationController>& type);
    // Serialized fields.
    Handle<::Animator> _animator;
    std::string _commandHandlerName;

    void SetAnimatorTrigger(std::span<const std::string> parameters);

protected:
    void OnValueChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                        const Handle<Yarn::DialogueRunner>& newValue) override;
    void OnDestroy() override;
};
