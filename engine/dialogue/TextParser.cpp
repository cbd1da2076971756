/*
 * Turns the text of a line, link or command into a TextTemplate, cutting out its inline values and
 * format functions. Parse copies plain runs into the pool and hands '{' to ParseValue and format
 * brackets to ParseFormat, which itself uses ParseValue for its argument and ParseCaseText for
 * each quoted case. They share one cursor, `pos`, an offset into the current line that each moves
 * past what it has read. Failures go through Fail, which reports the error and returns false, and
 * that false is passed straight up, leaving the template half filled. TrimTemplate is a separate
 * step for a finished template.
 */
#include "engine/dialogue/TextParser.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/dialogue/ExpressionParser.h"
#include "engine/dialogue/TextScan.h"

namespace Yarn {

namespace {

using TextScan::IsSpace;
using TextScan::IsWordChar;

bool EndsText(std::string_view text, std::size_t i, TextMode mode) {
    char c = text[i];
    // At the last character `next` is '\0', so a two-character ending cannot match there and a
    // single '<' or ']' closing the line stays text.
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (mode) {
        case TextMode::Line:
            // A link after text ends the text too: the caller decides what the link means there.
            return c == '#' || (c == '/' && next == '/') || (c == '<' && next == '<') ||
                   (c == '[' && next == '[');
        case TextMode::Link:
            return c == '|' || (c == ']' && next == ']');
        case TextMode::Command:
            return c == '>' && next == '>';
    }
    return false;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// The name of the format function that the '[' at `pos` opens, or empty when it opens none.
std::string_view FormatName(std::string_view text, std::size_t pos) {
    // Spaces after the bracket are skipped, so "[ select {$v}" is recognised as well.
    std::size_t start = SkipSpaces(text, pos + 1);
    std::size_t end = start;
    while (end < text.size() && IsWordChar(text[end])) {
        ++end;
    }
    std::string_view name = text.substr(start, end - start);
    // The name is a view into `text`, and callers work out where it ends from its data pointer.
    // The empty view does not point into `text`, so it must be ruled out before doing that.
    return name == "select" || name == "plural" || name == "ordinal" ? name : std::string_view();
}

// '[select', '[plural' and '[ordinal' followed by a space or '{' start format functions; every
// other '[' is text.
bool IsFormatStart(std::string_view text, std::size_t pos) {
    std::string_view name = FormatName(text, pos);
    if (name.empty()) {
        return false;
    }
    std::size_t after = static_cast<std::size_t>(name.data() + name.size() - text.data());
    // A bare "[select]" or one cut off by the end of the text counts too, so ParseFormat reports
    // the missing value instead of the bracket being shown as text. In "[selected]" the whole word
    // is read as the name, so it stays text.
    return after >= text.size() || IsSpace(text[after]) || text[after] == '{' || text[after] == ']';
}

// The characters that can end a text or start something inside it, one table per mode.
struct SpecialCharacters {
    // One row per TextMode value, indexed by byte. The casts to unsigned char matter because a
    // byte of a UTF-8 sequence may be negative as a plain char.
    std::array<std::array<bool, 256>, 3> table{};

    constexpr SpecialCharacters() {
        auto mark = [this](TextMode mode, std::string_view characters) {
            for (char c : characters) {
                table[static_cast<std::size_t>(mode)][static_cast<unsigned char>(c)] = true;
            }
        };
        // Each row must contain every character that EndsText looks for first in that mode, or
        // Parse would copy the ending as plain text. '[' is absent from the command row, so format
        // functions are not read in commands.
        mark(TextMode::Line, "{[#/<");
        mark(TextMode::Link, "{[|]");
        mark(TextMode::Command, "{>");
    }
};
constexpr SpecialCharacters kSpecial;

// Closes the literal that began at `literalStart` and moves the start to the end of the pool. "Hi
// {$n}!" gives the pool "Hi !" with the parts literal (0, 3), value 0 and literal (3, 1). An empty
// stretch, as between two adjacent values, adds no part.
void FlushLiteral(TextTemplate& result, std::size_t& literalStart) {
    if (result.pool.size() > literalStart) {
        if (result.parts.empty()) {
            result.parts.reserve(4);  // most texts with a value are: text, value, text
        }
        result.parts.push_back({TextPartKind::Literal, 0, static_cast<std::uint32_t>(literalStart),
                                static_cast<std::uint32_t>(result.pool.size() - literalStart)});
    }
    literalStart = result.pool.size();
}

}  // namespace

bool TextParser::Fail(std::size_t offset, std::string message) {
    _reporter.Error(_line, offset, std::move(message));
    return false;
}

// Returns true both at an ending and at the end of the line. The ending is not consumed, so the
// caller has to look at `pos` to learn which it was and step over it.
bool TextParser::Parse(std::size_t& pos, TextMode mode, TextTemplate& result) {
    std::string_view text = _line.text;
    // Starts from the present size and not from 0, so offsets stay right if the template's pool
    // already holds text.
    std::size_t literalStart = result.pool.size();
    bool hasSpecial = false;
    const std::array<bool, 256>& special = kSpecial.table[static_cast<std::size_t>(mode)];
    // At most the rest of the line, so that the text grows its buffer once.
    result.pool.reserve(result.pool.size() + (text.size() - std::min(pos, text.size())));
    while (pos < text.size()) {
        // Plain text up to the next character that may mean something, copied in one go.
        std::size_t run = pos;
        while (run < text.size() && !special[static_cast<unsigned char>(text[run])]) {
            ++run;
        }
        result.pool.append(text, pos, run - pos);
        pos = run;
        if (pos >= text.size() || EndsText(text, pos, mode)) {
            break;
        }
        char c = text[pos];
        if (c == '{') {
            // The text before the brace has to become a part first, as the parts are kept in
            // reading order.
            FlushLiteral(result, literalStart);
            if (!ParseValue(pos, result)) {
                return false;
            }
            literalStart = result.pool.size();
            hasSpecial = true;
            continue;
        }
        if (c == '[' && mode != TextMode::Command) {
            if (IsFormatStart(text, pos)) {
                FlushLiteral(result, literalStart);
                if (!ParseFormat(pos, result)) {
                    return false;
                }
                literalStart = result.pool.size();
                hasSpecial = true;
                continue;
            }
            // Any other bracket ([b], [/i], [color=red]) is markup for the line view, kept as text.
        }
        // A lone '}' is text too ("Smile :}"), and so is a single '/', '<', '>' or ']'.
        result.pool += c;
        ++pos;
    }
    // A text with no inline values or format functions stays one plain string, without parts.
    if (hasSpecial) {
        FlushLiteral(result, literalStart);
    }
    return true;
}

// Expects `pos` on the '{' and leaves it just after the matching '}'.
bool TextParser::ParseValue(std::size_t& pos, TextTemplate& result) {
    std::size_t open = pos;
    ++pos;
    ExpressionParser expression(_line, _reporter, _builder, _out);
    if (!expression.Parse(pos)) {
        return false;
    }
    if (pos >= _line.text.size() || _line.text[pos] != '}') {
        // Offsets count from 0 while the column in the message counts from 1, hence the added one.
        return Fail(pos, "expected '}' to close the '{' at column " + std::to_string(open + 1) +
                             ", but found " + expression.Describe(pos));
    }
    ++pos;
    // The count is 16 bits wide, so one more value would wrap it to 0 and repeat an index. The
    // check comes before the increment below, which makes 65534 the highest index.
    if (result.valueCount == 0xFFFFu) {
        return Fail(open, "this text has too many inline values");
    }
    result.parts.push_back({TextPartKind::Value, result.valueCount++, 0, 0});
    return true;
}

bool TextParser::ParseFormat(std::size_t& pos, TextTemplate& result) {
    std::string_view text = _line.text;
    std::size_t open = pos;
    std::string_view name = FormatName(text, open);
    pos = static_cast<std::size_t>(name.data() + name.size() - text.data());
    FormatFunction function;
    function.kind = name == "select"   ? FormatKind::Select
                    : name == "plural" ? FormatKind::Plural
                                       : FormatKind::Ordinal;
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    if (pos >= text.size() || text[pos] != '{') {
        std::string message = "[";
        message.append(name).append("] needs its value in braces next, like [").append(name);
        return Fail(pos, message + " {$count} ...]");
    }
    // Read before ParseValue raises the count, so it is the index the argument is about to
    // receive.
    std::uint16_t argument = result.valueCount;
    // The argument is an inline value of its own; its part is replaced by the format part.
    if (!ParseValue(pos, result)) {
        return false;
    }
    // Only the part is removed; valueCount keeps the argument, which remains one of the text's
    // inline values. In "{$a} [plural {$b} ...]" the format part refers to value 1 and the count
    // ends at 2.
    result.parts.pop_back();
    // Reads cases until ']'. Spaces between them are optional because the closing quote already
    // separates them, and the list may be empty.
    while (true) {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos >= text.size()) {
            // Reported at the opening bracket, since the end of the line says little about which
            // function was left open.
            return Fail(open,
                        "this [" + std::string(name) + "] is never closed: add ']' after its last case");
        }
        if (text[pos] == ']') {
            ++pos;
            break;
        }
        std::size_t keyStart = pos;
        while (pos < text.size() && IsWordChar(text[pos])) {
            ++pos;
        }
        if (pos == keyStart) {
            return Fail(pos, "expected a case such as one=\"...\" in [" + std::string(name) + "]");
        }
        FormatCase formatCase;
        formatCase.key = std::string(text.substr(keyStart, pos - keyStart));
        // Spaces may stand around the '=': one = "% apple".
        pos = SkipSpaces(text, pos);
        // Without an '=' this falls back to `pos`, and the test below then fails on the missing
        // '='. For `one = "x"`, `pos` stands on the '=' and `quote` on the first '"'.
        std::size_t quote = pos < text.size() && text[pos] == '=' ? SkipSpaces(text, pos + 1) : pos;
        if (pos >= text.size() || text[pos] != '=' || quote >= text.size() || text[quote] != '"') {
            return Fail(pos, "expected '=\"' after the case '" + formatCase.key + "', like " +
                                 formatCase.key + "=\"text\"");
        }
        pos = quote + 1;
        if (!ParseCaseText(pos, formatCase)) {
            return false;
        }
        function.cases.push_back(std::move(formatCase));
    }
    // The size before the push_back below is the index the function will get, so these two
    // statements must keep their order.
    result.parts.push_back(
        {TextPartKind::Format, argument, static_cast<std::uint32_t>(result.formats.size()), 0});
    result.formats.push_back(std::move(function));
    return true;
}

// Starts just after the opening quote and cuts the text at each bare '%', so n signs always give n
// + 1 pieces: `% apples` becomes "" and " apples". Braces and brackets have no meaning here and
// are kept as text.
bool TextParser::ParseCaseText(std::size_t& pos, FormatCase& formatCase) {
    std::string_view text = _line.text;
    std::size_t open = pos - 1;
    formatCase.pieces.emplace_back();
    while (pos < text.size()) {
        char c = text[pos];
        // Tested before the quote and '%', so an escaped one neither ends the text nor cuts it:
        // `50\% off` stays one piece, "50% off". A backslash before any other character is kept as
        // written.
        if (c == '\\' && pos + 1 < text.size() &&
            (text[pos + 1] == '"' || text[pos + 1] == '\\' || text[pos + 1] == '%')) {
            formatCase.pieces.back() += text[pos + 1];
            pos += 2;
            continue;
        }
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '%') {
            formatCase.pieces.emplace_back();
        } else {
            formatCase.pieces.back() += c;
        }
        ++pos;
    }
    return Fail(open, "this text in quotes is never closed: add a '\"' at its end");
}

void TrimTemplate(TextTemplate& text) {
    if (text.parts.empty()) {
        std::string_view trimmed = TextScan::Trim(text.pool);
        std::size_t begin = static_cast<std::size_t>(trimmed.data() - text.pool.data());
        // The tail is cut first, while `begin` still counts from the old start. For "  Hi " it is
        // 2: the pool shrinks to "  Hi" and then loses its first two characters.
        text.pool.resize(begin + trimmed.size());
        text.pool.erase(0, begin);
        return;
    }
    // With parts, only the outer ranges shrink and the pool stays as it is, so the offsets of the
    // other parts remain valid. " Hi {$n} " turns its literals (0, 4) and (4, 1) into (1, 3) and
    // (4, 0): the space before the value is kept, and an emptied literal stays in the list with
    // length 0.
    TextPart& first = text.parts.front();
    while (first.kind == TextPartKind::Literal && first.length > 0 && IsSpace(text.pool[first.offset])) {
        ++first.offset;
        --first.length;
    }
    // May be the same part as `first`; the length test then stops this loop once the front loop
    // has used it up.
    TextPart& last = text.parts.back();
    while (last.kind == TextPartKind::Literal && last.length > 0 &&
           IsSpace(text.pool[last.offset + last.length - 1])) {
        --last.length;
    }
}

}  // namespace Yarn
