/*
 * Covers a rectangle with a sprite's picture by appending quads to the caller's batch, drawing
 * nothing itself. Without a sprite, or in simple mode, one quad spans the whole region. Tiling
 * lays quads from the lower left and crops the last row and column, while slicing cuts the
 * rectangle into a three by three grid. The paths share PictureUv for atlas coordinates and
 * AppendQuad for placement by the matrix.
 */
#include "renderer/Quads.h"

#include <algorithm>

#include "engine/render/Sprite.h"

void AppendPicture(Batch<TexturedVertex>& batch, const glm::mat4& toWorld, glm::vec2 lo, glm::vec2 hi,
                   const Atlas::Region& region, const Sprite* sprite, PictureMode mode, float unitsPerPixel,
                   const std::uint8_t rgba[4]) {
    if (sprite == nullptr || mode == PictureMode::Simple) {
        AppendQuad(batch, toWorld, lo, hi, PictureUv(region, {0, 0}), PictureUv(region, {1, 1}), rgba);
        return;
    }
    // At least one pixel per axis, because the size is a divisor below.
    const glm::vec2 size = glm::max(sprite->size(), glm::vec2(1.0f));
    if (mode == PictureMode::Tiled) {
        const glm::vec2 tile = size * unitsPerPixel;
        constexpr int kMaxTiles = 4096;
        int tiles = 0;
        for (float y = lo.y; y < hi.y && tiles < kMaxTiles; y += tile.y) {
            for (float x = lo.x; x < hi.x && tiles < kMaxTiles; x += tile.x, ++tiles) {
                const glm::vec2 end = glm::min(glm::vec2(x, y) + tile, hi);
                // Fraction of the tile that fits: a tile 4 wide with 1 left gives 0.25, so the
                // picture is cropped, not squeezed.
                const glm::vec2 part = (end - glm::vec2(x, y)) / tile;
                AppendQuad(batch, toWorld, {x, y}, end, PictureUv(region, {0, 0}), PictureUv(region, part),
                           rgba);
            }
        }
        return;
    }
    const glm::vec4 border = sprite->border();  // left, bottom, right, top in pixels
    glm::vec2 edgeLo = glm::vec2(border.x, border.y) * unitsPerPixel;
    glm::vec2 edgeHi = glm::vec2(border.z, border.w) * unitsPerPixel;
    // Borders wider than the rectangle shrink together so that they meet in the middle.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = edgeLo[axis] + edgeHi[axis];
        const float span = hi[axis] - lo[axis];
        // With a span of 10 and borders of 12 and 8, the factor 0.5 gives 6 and 4, leaving no
        // middle.
        if (total > span && total > 0.0f) {
            edgeLo[axis] *= span / total;
            edgeHi[axis] *= span / total;
        }
    }
    const float xs[4] = {lo.x, lo.x + edgeLo.x, hi.x - edgeHi.x, hi.x};
    const float ys[4] = {lo.y, lo.y + edgeLo.y, hi.y - edgeHi.y, hi.y};
    // Taken from the unshrunk border, so a shrunken edge still shows its full strip of the
    // picture.
    const float us[4] = {0.0f, border.x / size.x, 1.0f - border.z / size.x, 1.0f};
    const float vs[4] = {0.0f, border.y / size.y, 1.0f - border.w / size.y, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Absent borders or a vanished middle give cells without area, which are skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            AppendQuad(batch, toWorld, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                       PictureUv(region, {us[i], vs[j]}), PictureUv(region, {us[i + 1], vs[j + 1]}), rgba);
        }
    }
}
