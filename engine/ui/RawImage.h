#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Fwd.h"
#include "engine/ui/Graphic.h"

class Texture;

// A UI graphic that shows a texture as it is (a render texture, for example), through a UV
// rectangle (x, y, width, height in 0..1 of the texture). The texture is not owned; null draws a
// plain rectangle in the colour.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);
    RawImage() = default;
    RawImage(const RawImage&) = default;

    Texture* texture() const { return _texture; }
    void SetTexture(Texture* texture) { _texture = texture; }
    glm::vec4 uvRect() const { return _uvRect; }
    void SetUvRect(glm::vec4 rect) { _uvRect = rect; }

private:
    Texture* _texture = nullptr;
    glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};
