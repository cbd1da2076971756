/*
 * Builds sprites from an image path or a flat colour, and lists their stored fields for the type
 * description.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/data/TypeBuilder.h"

Sprite::Sprite(std::string name, std::string imagePath, glm::vec2 sizePixels)
    : Asset(std::move(name)), _imagePath(std::move(imagePath)), _size(sizePixels) {}

// Leaves the path empty, which is what makes IsFlatColor() return true.
Sprite::Sprite(std::string name, Color flatColor, glm::vec2 sizePixels)
    : Asset(std::move(name)), _flatColor(flatColor), _size(sizePixels) {}

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.PACTUM_FIELD(_imagePath)
        .PACTUM_FIELD(_flatColor)
        .PACTUM_FIELD(_size)
        .PACTUM_FIELD(_pixelsPerUnit)
        .PACTUM_FIELD(_border);
}
