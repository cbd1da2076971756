/*
 * Works out the drawn area from the draw mode, and lists the component's fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

glm::vec2 SpriteRenderer::DrawnSize() const {
    if (_drawMode != SpriteDrawMode::Simple) {
        return _size;
    }
    // A 200 x 100 pixel sprite at 100 pixels per unit gives 2 x 1.
    return _sprite != nullptr ? _sprite->worldSize() : glm::vec2(0.0f);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.PACTUM_FIELD(_sprite)
        .PACTUM_FIELD(_color)
        .PACTUM_FIELD(_drawMode)
        .PACTUM_FIELD(_size)
        .PACTUM_FIELD(_flipX)
        .PACTUM_FIELD(_flipY)
        .PACTUM_FIELD(_sortingOrder);
}
