/*
 * Splits marked-up text into styled runs in one pass from left to right. Parse finds each
 * candidate tag, ApplyTag updates the current style or refuses the tag, and Append writes the text
 * before an accepted tag in the style that held until then. Refused tags stay inside the pending
 * text and come out as written. For example, a<b>c</b> gives a plain run "a", a bold run "c" and
 * the plain text "ac".
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace {

// Bold and italic only need a nesting depth, while sizes and colours need stacks so that a closing
// tag can bring back the previous value.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<TextRun> sizes;  // only the size fields are used
    std::vector<Color> colors;
};

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one non-negative number: "24" passes, while "24px", "-3" and an empty
    // value are refused.
    if (error != std::errc() || ptr != end || text.empty() || value < 0.0f) {
        return std::nullopt;
    }
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    // The length check keeps a single quote character from counting as both the opening and the
    // closing quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') {
        return Color::FromHex(value);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    // Names match exactly, so "Red" is refused and its tag shows as text.
    for (const Named& named : kNames) {
        if (named.name == value) {
            return named.color;
        }
    }
    return std::nullopt;
}

// Applies a tag to the style; false when the tag is not markup (then it is shown as text).
bool ApplyTag(std::string_view tag, Style& style, std::string& lineBreak) {
    // Tags are case-sensitive and may hold no extra spaces. A refused tag leaves the style
    // untouched, because values are parsed before anything is pushed.
    if (tag == "b") {
        ++style.bold;
    } else if (tag == "/b") {
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
        style.bold = style.bold > 0 ? style.bold - 1 : 0;
    } else if (tag == "i") {
        ++style.italic;
    } else if (tag == "/i") {
        style.italic = style.italic > 0 ? style.italic - 1 : 0;
    } else if (tag == "br") {
        lineBreak = "\n";
    } else if (tag == "/size") {
        if (!style.sizes.empty()) {
            style.sizes.pop_back();
        }
    } else if (tag == "/color") {
        if (!style.colors.empty()) {
            style.colors.pop_back();
        }
    } else if (tag.starts_with("size=")) {
        std::string_view value = tag.substr(5);
        TextRun size;
        if (value.ends_with('%')) {
            const auto percent = ParseNumber(value.substr(0, value.size() - 1));
            if (!percent) {
                return false;
            }
            // 70% becomes a scale of 0.7 and leaves sizePoints at 0, which means that the scale
            // applies.
            size.sizeScale = *percent / 100.0f;
        } else {
            const auto points = ParseNumber(value);
            if (!points) {
                return false;
            }
            size.sizePoints = *points;
        }
        style.sizes.push_back(size);
    } else if (tag.starts_with("color=")) {
        const auto color = ParseColor(tag.substr(6));
        if (!color) {
            return false;
        }
        style.colors.push_back(*color);
    } else {
        return false;
    }
    return true;
}

TextRun RunFor(const Style& style) {
    TextRun run;
    run.bold = style.bold > 0;
    run.italic = style.italic > 0;
    // Only the innermost size counts: 50% inside 50% gives a scale of 0.5, not 0.25.
    if (!style.sizes.empty()) {
        run.sizeScale = style.sizes.back().sizeScale;
        run.sizePoints = style.sizes.back().sizePoints;
    }
    if (!style.colors.empty()) {
        run.hasColor = true;
        run.color = style.colors.back();
    }
    return run;
}

// Compares everything except the text, to decide whether two neighbouring runs can be merged.
bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.sizeScale == b.sizeScale && a.sizePoints == b.sizePoints && a.bold == b.bold &&
           a.italic == b.italic && a.hasColor == b.hasColor && a.color == b.color;
}

void Append(ParsedText& out, const Style& style, std::string_view text) {
    if (text.empty()) {
        return;
    }
    out.plainText.append(text);
    TextRun run = RunFor(style);
    // Extending the last run merges text across tags that change nothing, such as a stray closing
    // tag.
    if (!out.runs.empty() && SameStyle(out.runs.back(), run)) {
        out.runs.back().text.append(text);
        return;
    }
    run.text.assign(text);
    out.runs.push_back(std::move(run));
}

}  // namespace

ParsedText RichText::Parse(std::string_view source) {
    ParsedText out;
    Parse(source, out);
    return out;
}

void RichText::Parse(std::string_view source, ParsedText& out) {
    // Clearing first lets a caller reuse one ParsedText; `source` must therefore not view into the
    // strings of `out`.
    out.runs.clear();
    out.plainText.clear();
    Style style;
    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = source.find('>', i + 1);
        if (close == std::string_view::npos) {
            break;  // no more tags: the rest is text
        }
        const std::size_t nextOpen = source.find('<', i + 1);
        // In "a < b <i>c</i>" the first '<' meets another before any '>', so the scan jumps ahead.
        // When there is no further '<', npos is the largest value and the test fails.
        if (nextOpen < close) {
            i = nextOpen;  // this '<' is text; the tag, if any, starts later
            continue;
        }
        // ApplyTag changes the style in place, but the text before the tag still belongs to the
        // old one, hence the copy.
        Style before = style;
        std::string lineBreak;
        if (!ApplyTag(source.substr(i + 1, close - i - 1), style, lineBreak)) {
            // textStart stays where it was, so the refused tag remains part of the pending text.
            i = close + 1;
            continue;
        }
        Append(out, before, source.substr(textStart, i - textStart));
        // Only <br> fills lineBreak; for other tags this appends nothing.
        Append(out, style, lineBreak);
        i = close + 1;
        textStart = i;
    }
    Append(out, style, source.substr(textStart));
}
