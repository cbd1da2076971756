#include "engine/render/Sprite.h"

#include <utility>

Sprite::Sprite(std::string name, std::string imagePath, glm::vec2 sizePixels)
    : Asset(std::move(name)), _imagePath(std::move(imagePath)), _size(sizePixels) {}

Sprite::Sprite(std::string name, Color flatColor, glm::vec2 sizePixels)
    : Asset(std::move(name)), _flatColor(flatColor), _size(sizePixels) {}
