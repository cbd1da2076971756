/*
 * Describes one inherited serialized field for each type by naming it directly, without a Base
 * call.
 */
#include "game/variables/DialogueRunnerVariable.h"

#include "engine/data/TypeBuilder.h"

void DialogueRunnerReference::Describe(TypeBuilder<DialogueRunnerReference>& type) {
    type.PACTUM_FIELD(_variable);
}

void DialogueRunnerVariable::Describe(TypeBuilder<DialogueRunnerVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue);
}
