#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"

enum class TextAlignment : unsigned char;

// What a layout needs to know of a text besides its runs.
struct TextLayoutSettings {
    std::string_view font;     // content path; empty: the default family
    float fontSize = 36.0f;    // pixels of the em (canvas units)
    float lineSpacing = 1.0f;  // times the font's own line height
    // Wrap at word boundaries (a word wider than the line breaks between characters) when the
    // width is finite; explicit line breaks always break.
    bool wrap = true;
};

// One character placed by a layout: its pen position on the baseline, in the layout rectangle's
// local space (y up, origin at the rectangle's lower left corner) once Align has run.
struct LaidOutGlyph {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Regular;
    float sizePixels = 0.0f;
    glm::vec2 pen{0.0f};
    int run = 0;  // index of the run it belongs to (for its colour)
};

// Lays rich-text runs out into lines of glyphs: measuring (the preferred size that UI layout asks
// for) and placing (what a renderer draws) are the same code, with or without a display.
//
// Build and Align reuse the layout's buffers, so laying out a text again allocates nothing once
// the buffers are large enough. Results stay valid until the next Build.
class TextLayout {
public:
    struct Line {
        int firstGlyph = 0;
        int glyphCount = 0;
        float width = 0.0f;   // without trailing spaces
        float ascent = 0.0f;  // baseline below the line's top
        float height = 0.0f;  // line height, spacing included
    };

    // Lays the runs out in lines no wider than maxWidth (infinity or 0 or less: no wrapping).
    void Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, float maxWidth,
               Fonts& fonts);
    // Places the lines in a rectangle of the given size by the alignment; sets every glyph's pen.
    void Align(glm::vec2 rectSize, TextAlignment alignment);

    // The width of the widest line and the total height of the lines.
    glm::vec2 size() const { return _size; }
    const std::vector<LaidOutGlyph>& glyphs() const { return _glyphs; }
    const std::vector<Line>& lines() const { return _lines; }

private:
    void BreakLine(int nextLineFirstGlyph, float nextLineStartX);
    void FinishLine(Line& line, int endGlyph) const;

    struct GlyphMetric {
        float x = 0.0f;  // pen x within its line, before alignment
        float advance = 0.0f;
        float ascent = 0.0f;
        float height = 0.0f;
        bool space = false;
    };
    std::vector<LaidOutGlyph> _glyphs;
    std::vector<GlyphMetric> _metrics;
    std::vector<Line> _lines;
    glm::vec2 _size{0.0f};
    float _emptyLineAscent = 0.0f;
    float _emptyLineHeight = 0.0f;
};
