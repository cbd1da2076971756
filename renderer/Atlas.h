#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "renderer/Gl.h"

class Font;

// One RGBA texture that holds every small picture the renderer draws with: a white texel (plain
// rectangles and meshes of flat colour), the sprites' images and the glyphs of texts (white with
// their coverage as alpha). Because they share a texture, a whole canvas, or every sprite of a
// world, is one batch.
//
// Pictures are packed in shelves when first asked for and kept for the renderer's life; the pixels
// changed since the last Upload go to the GPU in one sub-image call. A picture that does not fit
// is reported once and drawn as a plain rectangle.
class Atlas {
public:
    struct Region {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        int width = 0;
        int height = 0;
        glm::vec2 offset{0.0f};  // glyphs: top-left corner from the pen, y up, in pixels
        bool valid = false;
    };

    explicit Atlas(int size = 2048);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const Region& White() const { return _white; }
    // The image file (PNG and what stb_image reads) at a full path, or null when it cannot be read.
    const Region* Image(const std::string& fullPath);
    // A glyph of a font at a whole pixel size (blank glyphs give a region with no size).
    const Region& Glyph(const Font& font, char32_t codepoint, int sizePixels);

    // Sends the changed pixels to the texture. Call with a GL context current, before drawing.
    void Upload();
    GLuint texture() const { return _texture; }
    int size() const { return _size; }

private:
    // Reserves a w x h area (plus a gap); false when the atlas is full.
    bool Place(int width, int height, int& x, int& y);
    Region Store(const unsigned char* rgba, int width, int height);
    void MarkDirty(int x, int y, int width, int height);

    int _size;
    std::vector<unsigned char> _pixels;
    GLuint _texture = 0;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _fullReported = false;
    int _dirtyMinY = 0;
    int _dirtyMaxY = 0;  // exclusive; equal to min when clean
    Region _white;
    std::map<std::string, Region> _images;
    std::map<std::tuple<const Font*, char32_t, int>, Region> _glyphs;
};
