#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

// Where lines sit in the text's rectangle.
enum class TextAlignment : unsigned char {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
PACTUM_ENUM_NAMES(TextAlignment, "TextAlignment", UpperLeft, UpperCenter, UpperRight, MiddleLeft,
                  MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight);

// Whether a text's lines wrap at its rectangle's width or run on past it.
enum class HorizontalWrapMode : unsigned char { Wrap, Overflow };
PACTUM_ENUM_NAMES(HorizontalWrapMode, "HorizontalWrapMode", Wrap, Overflow);

// A UI text. It keeps the text exactly as set (markup included); with rich text on (the default)
// the markup of RichText styles it, and runs() and plainText() give the styled runs and the text
// without markup; with it off the whole text is one run shown as written. The font is a content
// path (empty: the default font); sizes are in points (canvas units of the em).
//
// Measuring works without a display (the fonts are read with the engine): the preferred width is
// that of the longest line with no wrapping, the preferred height that of the lines wrapped at
// the rectangle's width (or at a given width), so layouts and fitters size boxes to their text.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& type);
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return _text; }
    // The setters note a real change (ChangeStamp): the text's size may lay its rectangle out anew.
    void SetText(std::string text) { Change(_text, std::move(text)); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { Change(_fontSize, size); }
    const std::string& font() const { return _font; }
    void SetFont(std::string fontPath) { Change(_font, std::move(fontPath)); }
    bool richText() const { return _richText; }
    void SetRichText(bool rich) { Change(_richText, rich); }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { Change(_alignment, alignment); }

    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { Change(_horizontalOverflow, mode); }
    // Times the font's own line height.
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { Change(_lineSpacing, spacing); }

    const std::vector<TextRun>& runs() const;
    const std::string& plainText() const;

    // The size the text needs when its lines may be at most maxWidth wide (infinity or 0 or
    // less: only explicit line breaks break; so do texts that do not wrap).
    glm::vec2 GetPreferredSize(float maxWidth) const;
    float preferredWidth() const;
    // The height of the text wrapped at its rectangle's current width.
    float preferredHeight() const;
    // The settings a layout of this text uses (its runs come from runs()).
    TextLayoutSettings LayoutSettings() const;

private:
    void Refresh() const;
    template <class T, class V>
    static void Change(T& field, V&& value) {
        if (!(field == value)) {
            field = std::forward<V>(value);
            ChangeStamp::Note();
        }
    }

    std::string _text;
    float _fontSize = 36.0f;
    std::string _font;
    bool _richText = true;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    float _lineSpacing = 1.0f;
    // The parse of the text as it was last read, so that a text written by any path (a loader
    // writing the field, SetText) is parsed again when it changed.
    mutable ParsedText _parsed;
    mutable std::string _parsedSource;
    mutable bool _parsedRich = true;
    // The last measure and what it was taken with: layouts and fitters ask the same text for the
    // same width several times a frame (a chat bubble, its row and the chat's column each do).
    struct Measure {
        std::string text;
        std::string font;
        float fontSize = 0.0f;
        float lineSpacing = 0.0f;
        float maxWidth = 0.0f;
        bool rich = false;
        bool wrap = false;
        bool valid = false;
        glm::vec2 size{0.0f};
    };
    mutable Measure _measure;
};
