/*
 * Describes the texture and UV rectangle on top of Graphic's description.
 */
#include "engine/ui/RawImage.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Texture.h"

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>().PACTUM_FIELD(_texture).PACTUM_FIELD(_uvRect);
}
