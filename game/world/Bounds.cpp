/*
 * Describes both fields as stored; a negative extent keeps its sign.
 */
#include "game/world/Bounds.h"

#include "engine/data/TypeBuilder.h"

void Bounds::Describe(TypeBuilder<Bounds>& type) {
    type.PACTUM_FIELD(center).PACTUM_FIELD(extents);
}
