#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One TrueType face read from a file, with the metrics text layout needs and the glyph bitmaps a
// renderer bakes. Works without a display (headless layout measures with it). Sizes are in pixels
// of the em square (a text's font size); metrics scale linearly with it.
//
// Immutable after Load except for the advance cache, which fills on first use of a character (so
// measuring a known text again allocates nothing).
class Font {
public:
    // The metrics of one font at one size, in pixels.
    struct Metrics {
        float ascent = 0.0f;   // above the baseline (positive)
        float descent = 0.0f;  // below the baseline (positive)
        float lineGap = 0.0f;
        float lineHeight() const { return ascent + descent + lineGap; }
    };
    // A glyph's coverage bitmap (one byte per pixel, rows top down) and where it sits relative to
    // the pen on the baseline: its top-left corner is (offsetX, -offsetY) in y-up pixels.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int offsetX = 0;
        int offsetY = 0;  // from the baseline to the top row, downwards (negative above the baseline)
        std::vector<unsigned char> pixels;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face in `path`, or null when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<Font> Load(const std::string& path);

    const std::string& path() const { return _path; }
    Metrics MetricsAt(float sizePixels) const;
    // Horizontal advance of a character, kerning against the previous one (0: none) included.
    float Advance(char32_t previous, char32_t codepoint, float sizePixels) const;
    bool HasGlyph(char32_t codepoint) const;
    // Rasterises one character at a size (for a glyph atlas); empty for a blank glyph.
    GlyphBitmap Rasterize(char32_t codepoint, float sizePixels) const;

private:
    Font() = default;
    float Scale(float sizePixels) const;
    int GlyphIndex(char32_t codepoint) const;

    struct Face;
    std::string _path;
    std::vector<unsigned char> _data;
    std::unique_ptr<Face> _face;
    // Per character: glyph index and unscaled advance, cached on first use.
    struct GlyphInfo {
        int index = 0;
        int advance = 0;
    };
    mutable std::unordered_map<char32_t, GlyphInfo> _glyphs;
    const GlyphInfo& Info(char32_t codepoint) const;
};

// Decodes one UTF-8 character from text[i], advancing i; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(const std::string& text, std::size_t& i);
