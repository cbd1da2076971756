/*
 * Converts script values between number, truth value and text. The kind tag decides which field
 * counts, so a reader has to go by `_kind` first. Writing as text goes through AppendText and
 * AppendNumber, and reading text as a number goes through ParseNumber, which format functions use
 * as well. A number that passes through text keeps only the digits that were printed.
 */
#include "engine/dialogue/Value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace Yarn {

namespace {

// The order must follow ValueKind: KindName indexes this array with the enumerator, and
// ParseKindName casts the index back.
constexpr std::array<std::string_view, 5> kKindNames = {"Number", "String", "Bool", "Variable", "Null"};

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view KindName(ValueKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

bool ParseKindName(std::string_view name, ValueKind& kind) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) {
            kind = static_cast<ValueKind>(i);
            return true;
        }
    }
    return false;
}

Value Value::Number(float number) {
    Value value;
    value.SetNumber(number);
    return value;
}

Value Value::String(std::string_view text) {
    Value value;
    value.SetString(text);
    return value;
}

Value Value::Bool(bool truth) {
    Value value;
    value.SetBool(truth);
    return value;
}

Value Value::Variable(std::string_view name) {
    Value value;
    value._kind = ValueKind::Variable;
    value._text.assign(name);
    return value;
}

void Value::SetNumber(float number) {
    _kind = ValueKind::Number;
    _number = number;
}

void Value::SetBool(bool truth) {
    _kind = ValueKind::Bool;
    _bool = truth;
}

void Value::SetNull() {
    _kind = ValueKind::Null;
}

void Value::SetString(std::string_view text) {
    _kind = ValueKind::String;
    _text.assign(text);
}

// A text value is extended in place, which keeps its buffer; another kind is first turned into its
// own text. Number 3 joined with "x" gives the String "3x", and a Variable becomes a String too.
void Value::JoinText(const Value& other) {
    if (!IsTextKind()) {
        _text.clear();
        AppendText(_text);
    }
    // Set only after AppendText above, which needs the old kind to know what to write.
    _kind = ValueKind::String;
    other.AppendText(_text);
}

float Value::AsNumber() const {
    switch (_kind) {
        case ValueKind::Number:
            return _number;
        case ValueKind::Bool:
            return _bool ? 1.0f : 0.0f;
        case ValueKind::String:
        case ValueKind::Variable: {
            float number = 0.0f;
            // The result can be ignored because a failed parse leaves 0, which is what text such
            // as "abc" counts as.
            ParseNumber(_text, number);
            return number;
        }
        case ValueKind::Null:
            break;
    }
    return 0.0f;
}

bool Value::AsBool() const {
    switch (_kind) {
        case ValueKind::Number:
            // NaN differs from 0 but still counts as false.
            return _number != 0.0f && !std::isnan(_number);
        case ValueKind::Bool:
            return _bool;
        case ValueKind::String:
        case ValueKind::Variable:
            // Any text that is not empty is true, "False" and "0" included.
            return !_text.empty();
        case ValueKind::Null:
            break;
    }
    return false;
}

std::string Value::AsString() const {
    std::string text;
    AppendText(text);
    return text;
}

void Value::AppendText(std::string& out) const {
    switch (_kind) {
        case ValueKind::Number:
            AppendNumber(out, _number);
            return;
        case ValueKind::Bool:
            out += _bool ? "True" : "False";
            return;
        case ValueKind::String:
        case ValueKind::Variable:
            out += _text;
            return;
        case ValueKind::Null:
            out += "null";
            return;
    }
}

bool ParseNumber(std::string_view text, float& number) {
    number = 0.0f;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    // Thousands separators may appear in the integer part only; they are dropped before parsing.
    std::array<char, 64> buffer{};
    std::size_t length = 0;
    bool seenPoint = false;
    bool seenExponent = false;
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        // Where the commas stand is not checked: "1,234.5" reads as 1234.5 and "1,2,3" as 123.
        // After a point or an exponent the comma is kept, so "1.5,0" fails below when parsing
        // stops at it.
        if (c == ',' && !seenPoint && !seenExponent) {
            continue;
        }
        seenPoint = seenPoint || c == '.';
        seenExponent = seenExponent || c == 'e' || c == 'E';
        if (length + 1 >= buffer.size()) {
            return false;
        }
        buffer[length++] = c;
    }
    const char* first = buffer.data();
    const char* last = buffer.data() + length;
    // std::from_chars takes a leading '-' but no '+', so the plus is skipped here.
    if (first != last && *first == '+') {
        ++first;
    }
    // Only plain decimal forms: no hexadecimal, no "inf" or "nan" words.
    for (const char* c = first; c != last; ++c) {
        if (std::isalpha(static_cast<unsigned char>(*c)) != 0 && *c != 'e' && *c != 'E') {
            return false;
        }
    }
    float parsed = 0.0f;
    auto [ptr, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    // The whole text has to be used up: "1.2.3" stops at the second point and is refused. A number
    // out of range also leaves `ptr` after its last character, so it passes this test and is
    // handled next.
    if (first == last || ptr != last || error == std::errc::invalid_argument) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the usual float parsers do.
        bool negative = *first == '-';
        const char* e = first;
        while (e != last && *e != 'e' && *e != 'E') {
            ++e;
        }
        bool tiny = e != last && e + 1 != last && e[1] == '-';
        parsed = tiny ? 0.0f : (negative ? -HUGE_VALF : HUGE_VALF);
    }
    number = parsed;
    return true;
}

void AppendNumber(std::string& out, float number) {
    // Whole numbers below 10^7 are the common case (counters, gold): print them directly.
    if (std::fabs(number) < 1e7f && std::floor(number) == number) {
        std::array<char, 16> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long>(number));
        out.append(buffer.data(), result.ptr);
        return;
    }
    // Seven significant digits, in exponent form ("1E+07", "1E-05") when the exponent is -5 or
    // below, or 7 and above; the engine's general format does exactly that.
    static const Culture kInvariant = Culture::Invariant();
    ::AppendNumber(out, number, "G7", kInvariant);
}

}  // namespace Yarn
