#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Yarn {

// The kinds of value a dialogue script works with. Their names ("Number", "String", "Bool",
// "Variable", "Null") are also what saved variables record as their kind.
enum class ValueKind : std::uint8_t { Number, String, Bool, Variable, Null };

std::string_view KindName(ValueKind kind);
// The kind of that exact name (case-sensitive); false when it names no kind.
bool ParseKindName(std::string_view name, ValueKind& kind);

// One script value: a 32-bit float, a text, a truth value, a variable name, or null.
//
// Conversions follow the scripts' loose rules: any value can be read as a number, a truth value
// or a text. A "Variable" value (a variable's name, kept for the storage that asked for it) reads
// like a text holding that name. Text forms: numbers with at most 7 significant digits (exponent
// form such as 1E+07 outside 1E-05..1E+07), "True"/"False", "null".
//
// Assigning a value into an existing one reuses the existing text buffer, so a value slot that is
// written over and over (the virtual machine's stack) stops allocating once it is warm.
class Value {
public:
    Value() = default;
    static Value Number(float number);
    static Value String(std::string_view text);
    static Value Bool(bool truth);
    static Value Variable(std::string_view name);
    static Value Null() { return Value(); }

    ValueKind Kind() const { return _kind; }
    bool IsNull() const { return _kind == ValueKind::Null; }

    float AsNumber() const;
    bool AsBool() const;
    std::string AsString() const;
    // Appends the text form to `out` without any allocation beyond `out` growing.
    void AppendText(std::string& out) const;
    // The text of a String or Variable value (empty for other kinds).
    const std::string& Text() const { return _text; }

    void SetNumber(float number);
    void SetBool(bool truth);
    void SetNull();
    void SetString(std::string_view text);
    // Makes this value the text of itself followed by the text form of `other`.
    void JoinText(const Value& other);

    bool operator==(const Value& other) const = delete;

private:
    bool IsTextKind() const { return _kind == ValueKind::String || _kind == ValueKind::Variable; }

    ValueKind _kind = ValueKind::Null;
    bool _bool = false;
    float _number = 0.0f;
    std::string _text;
};

// Number <-> text conversions of the scripts, shared by values, format functions and tools.
// Text to number accepts surrounding spaces, a sign, a decimal point, an exponent and ','
// thousands separators; anything else (or an empty text) gives 0 and returns false.
bool ParseNumber(std::string_view text, float& number);
void AppendNumber(std::string& out, float number);

}  // namespace Yarn
