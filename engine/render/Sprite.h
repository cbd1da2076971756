#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

// A named picture that UI images and sprite renderers show: either an image file of the content
// folder (a path relative to content/, loaded by the front end when it draws) or a flat colour (for
// placeholders and plain panels), when the path is empty. A data asset: owned by the asset database
// (or a test) and alive for the whole run, so components may point at it.
//
// Sizes are in pixels of the image; pixelsPerUnit converts them to world units for sprite
// renderers. The border (left, bottom, right, top, in pixels) marks the edges that a sliced draw
// keeps unstretched.
class Sprite : public Asset {
public:
    static void Describe(TypeBuilder<Sprite>& type);
    Sprite() = default;
    Sprite(std::string name, std::string imagePath, glm::vec2 sizePixels = {100.0f, 100.0f});
    Sprite(std::string name, Color flatColor, glm::vec2 sizePixels = {100.0f, 100.0f});

    bool IsFlatColor() const { return _imagePath.empty(); }
    const std::string& imagePath() const { return _imagePath; }
    Color flatColor() const { return _flatColor; }

    glm::vec2 size() const { return _size; }
    void SetSize(glm::vec2 sizePixels) { _size = sizePixels; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit) { _pixelsPerUnit = pixelsPerUnit; }
    glm::vec4 border() const { return _border; }
    void SetBorder(glm::vec4 border) { _border = border; }

    // The sprite's size in world units at its pixelsPerUnit.
    glm::vec2 worldSize() const { return _size / _pixelsPerUnit; }

private:
    std::string _imagePath;
    Color _flatColor = Color::kWhite;
    glm::vec2 _size{100.0f, 100.0f};
    float _pixelsPerUnit = 100.0f;
    glm::vec4 _border{0.0f};
};
