#include "engine/render/Texture.h"

#include "engine/data/TypeBuilder.h"

// A texture asset stands for a picture the front end supplies (a raw image's, a camera's target):
// content gives only its size.
void Texture::Describe(TypeBuilder<Texture>& type) {
    type.PACTUM_FIELD(_width).PACTUM_FIELD(_height);
}
