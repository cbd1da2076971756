#include "engine/ui/Text.h"

void Text::SetText(std::string text) {
    _text = std::move(text);
    _dirty = true;
}

void Text::SetRichText(bool rich) {
    _richText = rich;
    _dirty = true;
}

const std::vector<TextRun>& Text::runs() const {
    Refresh();
    return _parsed.runs;
}

const std::string& Text::plainText() const {
    Refresh();
    return _parsed.plainText;
}

void Text::Refresh() const {
    if (!_dirty) {
        return;
    }
    _dirty = false;
    if (_richText) {
        RichText::Parse(_text, _parsed);
        return;
    }
    _parsed.runs.clear();
    _parsed.plainText = _text;
    if (!_text.empty()) {
        TextRun run;
        run.text = _text;
        _parsed.runs.push_back(std::move(run));
    }
}
