/*
 * Offers the outline's color, width and enabled switch to data.
 */
#include "engine/animation/Outline.h"

#include "engine/data/TypeBuilder.h"

void Outline::Describe(TypeBuilder<Outline>& type) {
    type.PACTUM_FIELD(outlineColor).PACTUM_FIELD(outlineWidth).PACTUM_METHOD(SetEnabled);
}
