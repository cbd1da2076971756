/*
 * Reads a TrueType file into memory and answers layout and drawing questions about it through
 * stb_truetype. Load builds the face, and the queries then look up a character's glyph index and
 * advance through the cache in Info and multiply font units by Scale. Since stb_truetype keeps
 * pointing into _data, those bytes must stay unchanged for as long as _face is used. DecodeUtf8
 * stands apart and turns text into the code points the queries take.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct Font::Face {
    stbtt_fontinfo info{};
    float unitsPerEmScale = 1.0f;  // scale for one pixel per em
};

// Defined here because destroying _face needs the complete Face type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_path = path;
    font->_data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb_truetype receives no buffer length, so a file too short is turned away before it is
    // parsed.
    if (font->_data.size() < 12) {
        return nullptr;
    }
    font->_face = std::make_unique<Face>();
    const int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->_face->info, font->_data.data(), offset) == 0) {
        return nullptr;
    }
    // With 2048 units per em this is 1/2048, so at 16 pixels an advance of 1024 units becomes 8
    // pixels.
    font->_face->unitsPerEmScale = stbtt_ScaleForMappingEmToPixels(&font->_face->info, 1.0f);
    return font;
}

float Font::Scale(float sizePixels) const {
    return _face->unitsPerEmScale * sizePixels;
}

Font::Metrics Font::MetricsAt(float sizePixels) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &lineGap);
    const float scale = Scale(sizePixels);
    // The font stores descent as a negative number below the baseline; the sign is flipped to
    // match Metrics.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
            static_cast<float>(lineGap) * scale};
}

const Font::GlyphInfo& Font::Info(char32_t codepoint) const {
    auto found = _glyphs.find(codepoint);
    if (found != _glyphs.end()) {
        return found->second;
    }
    GlyphInfo info;
    info.index = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint));
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_face->info, info.index, &info.advance, &bearing);
    // A character the font lacks is cached too, with glyph 0 and that glyph's advance.
    return _glyphs.emplace(codepoint, info).first->second;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return Info(codepoint).index;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

float Font::Advance(char32_t previous, char32_t codepoint, float sizePixels) const {
    const GlyphInfo& info = Info(codepoint);
    int units = info.advance;
    if (previous != 0) {
        // Looking up `previous` may insert into the cache, but `info` stays valid because
        // unordered_map keeps references to its elements across a rehash.
        units += stbtt_GetGlyphKernAdvance(&_face->info, GlyphIndex(previous), info.index);
    }
    return static_cast<float>(units) * Scale(sizePixels);
}

Font::GlyphBitmap Font::Rasterize(char32_t codepoint, float sizePixels) const {
    GlyphBitmap bitmap;
    const int glyph = GlyphIndex(codepoint);
    const float scale = Scale(sizePixels);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box has y pointing down from the baseline: corners (1, -12) and (9, 0) give an 8 by 12
    // bitmap with offsetY -12.
    stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
        return bitmap;
    }
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    stbtt_MakeGlyphBitmap(&_face->info, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}

// Needs i < text.size(). It consumes at least one byte, so a loop over the text ends.
char32_t DecodeUtf8(const std::string& text, std::size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            // The offending byte is not consumed and is decoded next as a lead: E2 41 gives
            // U+FFFD, then 'A'.
            return kReplacement;
        }
        // Six bits are appended per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(i++) & 0x3F);
    }
    return value;
}
