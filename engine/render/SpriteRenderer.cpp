#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"

glm::vec2 SpriteRenderer::DrawnSize() const {
    if (_drawMode != SpriteDrawMode::Simple) {
        return _size;
    }
    return _sprite != nullptr ? _sprite->worldSize() : glm::vec2(0.0f);
}
