/*
 * Describes the reset flag alone, with no default or current value.
 */
#include "game/levels/CharacterCountViewVariable.h"

#include "engine/data/TypeBuilder.h"

void CharacterCountViewVariable::Describe(TypeBuilder<CharacterCountViewVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue);
}
