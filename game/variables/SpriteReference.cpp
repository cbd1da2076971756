/*
 * Registers only the variable as content, leaving out the constant sprite.
 */
#include "game/variables/SpriteReference.h"

#include "engine/data/TypeBuilder.h"

void SpriteReference::Describe(TypeBuilder<SpriteReference>& type) {
    type.PACTUM_FIELD(_variable);
}
