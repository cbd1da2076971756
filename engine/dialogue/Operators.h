#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/dialogue/Value.h"

namespace Yarn {

enum class Operator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    And,
    Or,
    Xor,
    Negate,
    Not,
};

// The operator as a writer types it ("+", "==", "and"...), for messages.
std::string_view OperatorSymbol(Operator op);

// Applies a binary operator with the scripts' mixed-kind rules. `left` holds the left operand and
// receives the result (joining texts then appends in place). On a kind mismatch that the rules do
// not allow ("5" - 1, true + null) returns false and writes a sentence into `error`.
//
// The rules: `+` joins texts when either side is a text, otherwise adds numbers when either side
// is a number or both are truth values or both null; `- * / %` need a number and a number or null;
// `==` is decided by the left operand's kind, converting the right one, and `!=` is its negation;
// orderings compare same kinds naturally and different kinds by their text forms; `and or xor`
// work on truth values.
bool ApplyBinary(Operator op, Value& left, const Value& right, std::string& error);
// Negate gives NaN for anything but a number; Not negates the truth value.
void ApplyUnary(Operator op, Value& operand);

bool ValuesEqual(const Value& left, const Value& right);
// Negative, zero or positive: the scripts' ordering of two values.
int CompareValues(const Value& left, const Value& right);

}  // namespace Yarn
