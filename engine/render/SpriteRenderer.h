#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

class Sprite;

// How a sprite renderer fills its area: Simple draws the sprite at its own world size (the `size`
// is ignored); Sliced stretches the middle of the sprite to `size` and keeps the border edges;
// Tiled repeats the sprite across `size`.
enum class SpriteDrawMode : unsigned char { Simple, Sliced, Tiled };
PACTUM_ENUM_NAMES(SpriteDrawMode, "SpriteDrawMode", Simple, Sliced, Tiled);

// Draws a sprite in the XY plane of its object, tinted by a colour. The sprite is a data asset
// that outlives the scene (null draws nothing). `size` is in world units.
class SpriteRenderer : public Component {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    SpriteDrawMode drawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    glm::vec2 size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The area drawn, in world units: the sprite's own size for Simple, else `size`.
    glm::vec2 DrawnSize() const;

private:
    const Sprite* _sprite = nullptr;
    Color _color = Color::kWhite;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    glm::vec2 _size{1.0f, 1.0f};
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
};
