/*
 * Lists `_resetToDefaultValue` as the serialized field; the held character is not listed.
 */
#include "game/world/InteractableCharacterVariable.h"

#include "engine/data/TypeBuilder.h"

void InteractableCharacterVariable::Describe(TypeBuilder<InteractableCharacterVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue);
}
