/*
 * Binds the ordered scene names to the list asset's serialized field.
 */
#include "game/levels/LevelList.h"

#include "engine/data/TypeBuilder.h"

void LevelList::Describe(TypeBuilder<LevelList>& type) {
    type.PACTUM_FIELD(_levelScenes);
}
