/*
 * Answers what a text shows and how much room it needs from two lazily filled caches. runs() and
 * plainText() pass through Refresh, which parses only when the text or the rich flag differs from
 * the last parse. The preferred sizes pass through GetPreferredSize, which lays those runs out and
 * keeps the latest answer.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

const std::vector<TextRun>& Text::runs() const {
    Refresh();
    return _parsed.runs;
}

const std::string& Text::plainText() const {
    Refresh();
    return _parsed.plainText;
}

void Text::Refresh() const {
    if (_parsedSource == _text && _parsedRich == _richText) {
        return;
    }
    _parsedSource = _text;
    _parsedRich = _richText;
    if (_richText) {
        RichText::Parse(_text, _parsed);
        return;
    }
    _parsed.runs.clear();
    _parsed.plainText = _text;
    // An empty text gets no runs at all, not one empty run.
    if (!_text.empty()) {
        TextRun run;
        run.text = _text;
        _parsed.runs.push_back(std::move(run));
    }
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .PACTUM_FIELD(_text)
        .PACTUM_FIELD(_fontSize)
        .PACTUM_FIELD(_font)
        .PACTUM_FIELD(_richText)
        .PACTUM_FIELD(_alignment)
        .PACTUM_FIELD(_horizontalOverflow)
        .PACTUM_FIELD(_lineSpacing)
        .PACTUM_METHOD(SetText);
}

TextLayoutSettings Text::LayoutSettings() const {
    TextLayoutSettings settings;
    // A view into _font, not a copy: the settings must not outlive this text or a change of its
    // font.
    settings.font = _font;
    settings.fontSize = _fontSize;
    settings.lineSpacing = _lineSpacing;
    settings.wrap = _horizontalOverflow == HorizontalWrapMode::Wrap;
    return settings;
}

glm::vec2 Text::GetPreferredSize(float maxWidth) const {
    const TextLayoutSettings settings = LayoutSettings();
    Measure& m = _measure;
    // Infinity equals itself, so repeated preferredWidth() calls hit too. There is a single entry,
    // so asking for width and height in turn measures each time.
    if (m.valid && m.maxWidth == maxWidth && m.fontSize == settings.fontSize &&
        m.lineSpacing == settings.lineSpacing && m.rich == _richText && m.wrap == settings.wrap &&
        m.text == _text && m.font == _font) {
        return m.size;
    }
    // One scratch layout serves every measure: the engine runs on one thread, and the layout
    // keeps its buffers, so measuring allocates nothing once warm.
    static TextLayout scratch;
    scratch.Build(runs(), settings, maxWidth, gameObject().scene().engine().Module<Fonts>());
    // The values follow the member order of Measure; the strings are copied so that later edits to
    // the fields are noticed.
    m = {_text,         _font, settings.fontSize, settings.lineSpacing, maxWidth, _richText,
         settings.wrap, true,  scratch.size()};
    return m.size;
}

float Text::preferredWidth() const {
    return GetPreferredSize(std::numeric_limits<float>::infinity()).x;
}

float Text::preferredHeight() const {
    // With a rectangle width of 0 or less nothing wraps, so this is then the height of the
    // explicit lines alone.
    return GetPreferredSize(rectTransform().rect().width).y;
}
