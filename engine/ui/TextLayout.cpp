/*
 * Build walks the runs once, giving each character a pen x within its line and closing lines at
 * line feeds or where the width runs out; Align then turns those positions into pens inside a
 * rectangle. _glyphs and _metrics run in parallel, one entry per placed character, and a line is a
 * range of indices into both. Align needs the lines and size of a preceding Build, and can be
 * repeated with other rectangles without building again.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Text.h"

namespace {

// What a missing font is measured with.
constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackLineHeight = 1.2f;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

void TextLayout::FinishLine(Line& line, int endGlyph) const {
    line.glyphCount = endGlyph - line.firstGlyph;
    line.width = 0.0f;
    line.ascent = 0.0f;
    line.height = 0.0f;
    for (int i = line.firstGlyph; i < endGlyph; ++i) {
        const GlyphMetric& m = _metrics[static_cast<std::size_t>(i)];
        // Spaces count through the x of what follows them, so inner ones widen the line and
        // trailing ones do not.
        if (!m.space) {
            line.width = std::max(line.width, m.x + m.advance);
        }
        line.ascent = std::max(line.ascent, m.ascent);
        line.height = std::max(line.height, m.height);
    }
    // A blank line takes the base font's measures, so it still has height.
    if (line.glyphCount == 0 || line.height == 0.0f) {
        line.ascent = _emptyLineAscent;
        line.height = _emptyLineHeight;
    }
}

void TextLayout::BreakLine(int nextLineFirstGlyph, float nextLineStartX) {
    FinishLine(_lines.back(), nextLineFirstGlyph);
    // Glyphs after the break were placed on the old line, so their x moves back by the new line's
    // start.
    for (std::size_t i = static_cast<std::size_t>(nextLineFirstGlyph); i < _metrics.size(); ++i) {
        _metrics[i].x -= nextLineStartX;
    }
    Line next;
    next.firstGlyph = nextLineFirstGlyph;
    _lines.push_back(next);
}

void TextLayout::Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, float maxWidth,
                       Fonts& fonts) {
    _glyphs.clear();
    _metrics.clear();
    _lines.clear();
    _lines.push_back(Line{});
    const bool wraps = settings.wrap && maxWidth > 0.0f && std::isfinite(maxWidth);
    const std::string font(settings.font);

    const Font* baseFace = fonts.Find(font, FontStyle::Regular);
    if (baseFace != nullptr) {
        const Font::Metrics m = baseFace->MetricsAt(settings.fontSize);
        _emptyLineAscent = m.ascent;
        _emptyLineHeight = m.lineHeight() * settings.lineSpacing;
    } else {
        _emptyLineAscent = kFallbackAscent * settings.fontSize;
        _emptyLineHeight = kFallbackLineHeight * settings.fontSize * settings.lineSpacing;
    }

    float x = 0.0f;
    // The last place the current line may break: the first glyph after a space, and its x.
    int breakGlyph = -1;
    float breakX = 0.0f;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float size = run.sizePoints > 0.0f ? run.sizePoints : settings.fontSize * run.sizeScale;
        const FontStyle style = Fonts::StyleOf(run.bold, run.italic);
        const Font* face = fonts.Find(font, style);
        float ascent = kFallbackAscent * size;
        float height = kFallbackLineHeight * size * settings.lineSpacing;
        if (face != nullptr) {
            const Font::Metrics m = face->MetricsAt(size);
            ascent = m.ascent;
            height = m.lineHeight() * settings.lineSpacing;
        }
        char32_t previous = 0;
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = DecodeUtf8(run.text, i);
            if (c == U'\r') {
                continue;
            }
            if (c == U'\n') {
                BreakLine(static_cast<int>(_glyphs.size()), x);
                x = 0.0f;
                breakGlyph = -1;
                previous = 0;
                continue;
            }
            const float advance =
                face != nullptr ? face->Advance(previous, c, size) : kFallbackAdvance * size;
            const bool space = IsSpace(c);
            // A line takes at least one glyph even when that glyph is wider than maxWidth;
            // otherwise an empty line would come before it. Spaces do not cause a break and may
            // run past the width.
            if (wraps && !space && x + advance > maxWidth &&
                _lines.back().firstGlyph < static_cast<int>(_glyphs.size())) {
                // Break after the last space of the line, else (one long word) before this glyph.
                const bool atSpace = breakGlyph > _lines.back().firstGlyph;
                // Example: "aa bb" with advances of 10 and maxWidth 40. The last b would end at
                // 50, so the line breaks at glyph 3 with x 30; the first b moves to 0 and the last
                // goes in at 10.
                const int first = atSpace ? breakGlyph : static_cast<int>(_glyphs.size());
                const float startX = atSpace ? breakX : x;
                BreakLine(first, startX);
                x -= startX;
                breakGlyph = -1;
            }
            LaidOutGlyph glyph;
            glyph.codepoint = c;
            glyph.style = style;
            glyph.sizePixels = size;
            glyph.run = static_cast<int>(r);
            _glyphs.push_back(glyph);
            _metrics.push_back(GlyphMetric{x, advance, ascent, height, space});
            x += advance;
            if (space) {
                breakGlyph = static_cast<int>(_glyphs.size());
                breakX = x;
            }
            previous = c;
        }
    }
    FinishLine(_lines.back(), static_cast<int>(_glyphs.size()));

    _size = glm::vec2(0.0f);
    for (const Line& line : _lines) {
        _size.x = std::max(_size.x, line.width);
        _size.y += line.height;
    }
}

void TextLayout::Align(glm::vec2 rectSize, TextAlignment alignment) {
    // Relies on the enum's order, three rows of three: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // across and 7 / 3 = 2 gives 1 down.
    const auto a = static_cast<int>(alignment);
    const float across = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float down = static_cast<float>(a / 3) * 0.5f;    // 0 upper, 0.5 middle, 1 lower
    // y points up: text 40 high in a rectangle 100 high starts at 100 for upper, 70 for middle and
    // 40 for lower.
    float top = rectSize.y - (rectSize.y - _size.y) * down;
    for (const Line& line : _lines) {
        const float baseline = top - line.ascent;
        const float left = (rectSize.x - line.width) * across;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            _glyphs[k].pen = {left + _metrics[k].x, baseline};
        }
        top -= line.height;
    }
}
