/*
 * Fills a template with the values computed for it and appends the result to the caller's string.
 * RenderText walks the parts in order, copying literals from the pool and values by their number,
 * and hands format functions to RenderFormat. That one picks a case by the value's text, or by the
 * plural category of the number the text shows. When it fails, `out` still holds what was written
 * up to then.
 */
#include "engine/dialogue/TextRenderer.h"

#include <cmath>

namespace Yarn {

namespace {

// Keys must match exactly. Of two cases with the same key the first wins, and there is no fallback
// to "other".
const FormatCase* FindCase(const FormatFunction& function, std::string_view key) {
    for (const FormatCase& formatCase : function.cases) {
        if (formatCase.key == key) {
            return &formatCase;
        }
    }
    return nullptr;
}

bool RenderFormat(const FormatFunction& function, const Value& value, std::string& out, std::string& error) {
    // The value's text, written after the output so that it needs no buffer of its own.
    std::size_t valueStart = out.size();
    value.AppendText(out);
    std::size_t valueLength = out.size() - valueStart;
    std::string_view key;
    if (function.kind == FormatKind::Select) {
        // This view into `out` is good only until `out` grows, so the case is looked up before
        // anything more is appended.
        key = std::string_view(out).substr(valueStart, valueLength);
    } else {
        // The case follows the number as the player reads it: ten additions of 0.1 print "1" and
        // take the "one" case. Infinity and NaN print as words and keep their own value.
        float number = 0.0f;
        // A String value passes too when its text is a number, such as "3"; a Bool prints as
        // "True" or "False" and is refused.
        bool printedNumber = ParseNumber(std::string_view(out).substr(valueStart, valueLength), number);
        if (!printedNumber && value.Kind() == ValueKind::Number) {
            number = value.AsNumber();
        } else if (!printedNumber) {
            error = "[" + std::string(function.kind == FormatKind::Plural ? "plural" : "ordinal") +
                    "] needs a number, but its value is '" + out.substr(valueStart, valueLength) + "'";
            return false;
        }
        key = PluralCategory(number, function.kind == FormatKind::Ordinal);
    }
    const FormatCase* chosen = FindCase(function, key);
    std::size_t textStart = out.size();
    if (chosen == nullptr) {
        out += "<no replacement for ";
        out.append(out, valueStart, valueLength);
        out += '>';
    } else {
        for (std::size_t i = 0; i < chosen->pieces.size(); ++i) {
            if (i > 0) {
                // Copied by position, not through a view, because appending to `out` can move its
                // buffer.
                out.append(out, valueStart, valueLength);
            }
            out += chosen->pieces[i];
        }
    }
    // Move the chosen text over the value's text.
    out.erase(valueStart, textStart - valueStart);
    return true;
}

}  // namespace

std::string_view PluralCategory(float number, bool ordinal) {
    // The finite test is needed because infinity equals its own floor and would pass for a whole
    // number.
    bool isInteger = std::isfinite(number) && std::floor(number) == number;
    if (!ordinal) {
        // The sign is ignored, so -1 is "one" as well, while 0 and 1.5 are "other".
        return isInteger && std::fabs(number) == 1.0f ? "one" : "other";
    }
    if (!isInteger) {
        return "other";
    }
    double whole = std::fabs(static_cast<double>(number));
    int mod10 = static_cast<int>(std::fmod(whole, 10.0));
    int mod100 = static_cast<int>(std::fmod(whole, 100.0));
    // The last two digits take out the teens: 21 gives "one", but 11 and 111 fall through to
    // "other", as 12 and 13 do in the tests below.
    if (mod10 == 1 && mod100 != 11) {
        return "one";
    }
    if (mod10 == 2 && mod100 != 12) {
        return "two";
    }
    if (mod10 == 3 && mod100 != 13) {
        return "few";
    }
    return "other";
}

// `values` must hold one entry for each inline value, in the order their code was compiled,
// including the arguments of format functions. A template without parts is its whole pool.
bool RenderText(const TextTemplate& text, std::span<const Value> values, std::string& out,
                std::string& error) {
    if (text.parts.empty()) {
        out += text.pool;
        return true;
    }
    for (const TextPart& part : text.parts) {
        switch (part.kind) {
            case TextPartKind::Literal:
                out.append(text.pool, part.offset, part.length);
                break;
            case TextPartKind::Value:
                values[part.value].AppendText(out);
                break;
            case TextPartKind::Format:
                if (!RenderFormat(text.formats[part.offset], values[part.value], out, error)) {
                    return false;
                }
                break;
        }
    }
    return true;
}

}  // namespace Yarn
