/*
 * Hands the new sprite to the image whenever the reference reports a value. The old sprite is not
 * needed, and a null new one is passed on as it is.
 */
#include "game/variables/ImageReferenceBehaviour.h"

#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"

void ImageReferenceBehaviour::OnValueChanged(const Sprite* /*oldValue*/, const Sprite* newValue) {
    if (Image* image = _image.Get()) {
        image->SetSprite(newValue);
    }
}

void ImageReferenceBehaviour::Describe(TypeBuilder<ImageReferenceBehaviour>& type) {
    type.Base<ReferenceBehaviour<const Sprite*, SpriteVariable, SpriteReference>>().PACTUM_FIELD(_image);
}
