/*
 * Describes the reset flag, default and current program as fields, without the methods Variable's
 * Describe adds.
 */
#include "game/variables/YarnProgramVariable.h"

#include "engine/data/TypeBuilder.h"

void YarnProgramVariable::Describe(TypeBuilder<YarnProgramVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue).PACTUM_FIELD(_defaultValue).PACTUM_FIELD(_value);
}
