#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "renderer/Atlas.h"
#include "renderer/Batch.h"

// Texture coordinates of a point of an atlas picture, (0, 0) its lower left and (1, 1) its upper
// right (the atlas keeps pictures top row first).
inline glm::vec2 PictureUv(const Atlas::Region& region, glm::vec2 at) {
    return {region.uvMin.x + (region.uvMax.x - region.uvMin.x) * at.x,
            region.uvMax.y + (region.uvMin.y - region.uvMax.y) * at.y};
}

// Appends an axis-aligned rectangle of a local plane (lower left `from`, upper right `to`) placed
// by `toWorld`, with texture coordinates `uvFrom` at its lower left and `uvTo` at its upper right.
inline void AppendQuad(Batch<TexturedVertex>& batch, const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to,
                       glm::vec2 uvFrom, glm::vec2 uvTo, const std::uint8_t color[4]) {
    const std::uint32_t base = batch.base();
    const glm::vec2 corners[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
    const glm::vec2 uvs[4] = {uvFrom, {uvTo.x, uvFrom.y}, uvTo, {uvFrom.x, uvTo.y}};
    for (int i = 0; i < 4; ++i) {
        TexturedVertex v;
        v.position = glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
        v.uv = uvs[i];
        v.color[0] = color[0];
        v.color[1] = color[1];
        v.color[2] = color[2];
        v.color[3] = color[3];
        batch.vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        batch.indices.push_back(base + i);
    }
}

// Appends one triangle of local points with their texture coordinates.
inline void AppendTriangle(Batch<TexturedVertex>& batch, const glm::mat4& toWorld,
                           const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                           const std::uint8_t color[4]) {
    const std::uint32_t base = batch.base();
    for (int i = 0; i < 3; ++i) {
        TexturedVertex v;
        v.position = glm::vec3(toWorld * glm::vec4(points[i], 0.0f, 1.0f));
        v.uv = uvs[i];
        for (int c = 0; c < 4; ++c) {
            v.color[c] = color[c];
        }
        batch.vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u}) {
        batch.indices.push_back(base + i);
    }
}

class Sprite;

// How a picture fills a rectangle: stretched, stretched with its border edges kept (nine slices),
// or repeated at its own size.
enum class PictureMode : unsigned char { Simple, Sliced, Tiled };

// Appends a sprite's picture over the rectangle `from`..`to` of a local plane. `sprite` gives the
// border and size in pixels (null: a plain stretched rectangle); `unitsPerPixel` converts them
// to the plane's units.
void AppendPicture(Batch<TexturedVertex>& batch, const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to,
                   const Atlas::Region& region, const Sprite* sprite, PictureMode mode, float unitsPerPixel,
                   const std::uint8_t color[4]);
