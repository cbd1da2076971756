#include "engine/ui/Text.h"

#include "engine/data/TypeBuilder.h"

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
        .PACTUM_METHOD(SetText);
}
