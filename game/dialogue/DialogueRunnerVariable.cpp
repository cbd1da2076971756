/*
 * Binds the reference's `_variable` field into its type description.
 */
#include "game/dialogue/DialogueRunnerVariable.h"

#include "engine/data/TypeBuilder.h"

void DialogueRunnerReference::Describe(TypeBuilder<DialogueRunnerReference>& type) {
    type.PACTUM_FIELD(_variable);
}
