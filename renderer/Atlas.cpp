/*
 * Packs small pictures into one square RGBA texture, working on a CPU copy of the pixels first.
 * Image and Glyph look in their caches and, on a miss, pass decoded or rasterized pixels to Store,
 * which gets a spot from Place, copies the rows and widens the dirty range. Upload later sends
 * that range to the GPU, so it has to run after the pictures of a frame are requested and before
 * they are drawn. Areas are never given back; the shelf position only moves forward.
 */
#include "renderer/Atlas.h"

#include <algorithm>
#include <cstring>
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace {
constexpr int kGap = 2;  // pixels between pictures, so filtering never reaches a neighbour
}

Atlas::Atlas(int size)
    : _size(size), _pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size, _size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A 4 x 4 white block; its centre is sampled, so filtering sees only white.
    std::vector<unsigned char> white(4 * 4 * 4, 255);
    // As the first picture stored, the block lands at pixel (1, 1). With a size of 2048 its
    // corners are 1/2048 and 5/2048, so both uv corners collapse to 3/2048.
    _white = Store(white.data(), 4, 4);
    const glm::vec2 centre = (_white.uvMin + _white.uvMax) * 0.5f;
    _white.uvMin = _white.uvMax = centre;
    _dirtyMinY = 0;
    _dirtyMaxY = _size;  // the first upload clears the whole texture
}

Atlas::~Atlas() {
    glDeleteTextures(1, &_texture);
}

// Fills a shelf from left to right and opens the next one below the tallest picture so far. Two 10
// x 20 pictures on a fresh shelf get x = 1 and x = 13, and the shelf becomes 22 high. x and y are
// written only on success.
bool Atlas::Place(int width, int height, int& x, int& y) {
    if (width + kGap > _size || height + kGap > _size) {
        return false;
    }
    if (_shelfX + width + kGap > _size) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + kGap > _size) {
        if (!_fullReported) {
            _fullReported = true;
            Log::Error("Renderer: the picture atlas is full; further pictures are drawn as plain rectangles");
        }
        return false;
    }
    // Half the gap goes before the picture and half after it, which also keeps pictures one pixel
    // off the texture's edge.
    x = _shelfX + kGap / 2;
    y = _shelfY + kGap / 2;
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height + kGap);
    return true;
}

void Atlas::MarkDirty(int /*x*/, int y, int /*width*/, int height) {
    // An empty range is replaced, not merged; otherwise its leftover 0 would stretch the range up
    // to the top row.
    if (_dirtyMaxY == _dirtyMinY) {
        _dirtyMinY = y;
        _dirtyMaxY = y + height;
        return;
    }
    _dirtyMinY = std::min(_dirtyMinY, y);
    _dirtyMaxY = std::max(_dirtyMaxY, y + height);
}

Atlas::Region Atlas::Store(const unsigned char* rgba, int width, int height) {
    Region region;
    int x = 0;
    int y = 0;
    // The region returned here still has valid false, which callers use to tell that there is no
    // picture.
    if (!Place(width, height, x, y)) {
        return region;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(&_pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(_size) +
                              static_cast<std::size_t>(x)) *
                             4],
                    rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    MarkDirty(x, y, width, height);
    const float s = static_cast<float>(_size);
    // Row 0 of a picture is its top; the texture's v grows with rows, so uvMin.y is the top edge.
    region.uvMin = {static_cast<float>(x) / s, static_cast<float>(y) / s};
    region.uvMax = {static_cast<float>(x + width) / s, static_cast<float>(y + height) / s};
    region.width = width;
    region.height = height;
    region.valid = true;
    return region;
}

const Atlas::Region* Atlas::Image(const std::string& fullPath) {
    auto found = _images.find(fullPath);
    if (found == _images.end()) {
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(fullPath.c_str(), &width, &height, &channels, 4);
        Region region;
        if (pixels == nullptr) {
            Log::Error("Renderer: cannot read the image " + fullPath);
        } else {
            region = Store(pixels, width, height);
            stbi_image_free(pixels);
        }
        // Failures are cached as well, so an unreadable file is tried and logged once. Map entries
        // stay put when others are added, so the returned pointer remains good for the atlas's
        // life.
        found = _images.emplace(fullPath, region).first;
    }
    return found->second.valid ? &found->second : nullptr;
}

const Atlas::Region& Atlas::Glyph(const Font& font, char32_t codepoint, int sizePixels) {
    // Fonts are told apart by address, and each pixel size of a character gets its own entry.
    const auto key = std::make_tuple(&font, codepoint, sizePixels);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) {
        return found->second;
    }
    const Font::GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(sizePixels));
    Region region;
    if (bitmap.width > 0) {
        std::vector<unsigned char> rgba(bitmap.pixels.size() * 4, 255);
        for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
            // Colour stays 255 and only alpha carries the coverage: a coverage of 128 becomes 255,
            // 255, 255, 128, which a vertex colour can tint.
            rgba[i * 4 + 3] = bitmap.pixels[i];
        }
        region = Store(rgba.data(), bitmap.width, bitmap.height);
        // The sign flips because the region's offset counts y upwards.
        region.offset = {static_cast<float>(bitmap.offsetX), static_cast<float>(-bitmap.offsetY)};
    }
    return _glyphs.emplace(key, region).first->second;
}

void Atlas::Upload() {
    if (_dirtyMaxY == _dirtyMinY) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source is contiguous and needs no row length. Dirty rows 1 to 5
    // (exclusive) of a 2048 atlas send 4 rows from byte 8192.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyMinY, _size, _dirtyMaxY - _dirtyMinY, GL_RGBA,
                    GL_UNSIGNED_BYTE,
                    &_pixels[static_cast<std::size_t>(_dirtyMinY) * static_cast<std::size_t>(_size) * 4]);
    _dirtyMinY = _dirtyMaxY = 0;
}
