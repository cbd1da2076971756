/*
 * Registers the variable's three fields; its behaviour comes from the Variable<Prefab*> base.
 */
#include "game/world/CharacterViewVariable.h"

#include "engine/data/TypeBuilder.h"

void CharacterViewVariable::Describe(TypeBuilder<CharacterViewVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue).PACTUM_FIELD(_defaultValue).PACTUM_FIELD(_value);
}
