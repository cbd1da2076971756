/*
 * Lists the record's program and character template as its serialized parts.
 */
#include "game/levels/BonusLevel.h"

#include "engine/data/TypeBuilder.h"
#include "engine/dialogue/YarnProgram.h"

void BonusLevel::Describe(TypeBuilder<BonusLevel>& type) {
    type.PACTUM_FIELD(_yarnProgram).PACTUM_FIELD(_characterPrefab);
}
