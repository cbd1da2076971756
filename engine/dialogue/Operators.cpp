/*
 * Evaluates the scripts' operators on Value operands, writing each result over the left or only
 * operand. ApplyBinary does joining and arithmetic itself and hands equality to ValuesEqual and
 * orderings to CompareValues, which falls back on CompareTexts for texts and mixed kinds.
 * ApplyBinary alone can fail, and then `left` keeps its value and `error` holds the message; on
 * success `error` is not touched. No state is kept between calls.
 */
#include "engine/dialogue/Operators.h"

#include <array>
#include <cmath>

#include "engine/dialogue/TextOrder.h"

namespace Yarn {

namespace {

bool IsText(const Value& value) {
    return value.Kind() == ValueKind::String || value.Kind() == ValueKind::Variable;
}

std::string_view KindWords(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Number:
            return "a number";
        case ValueKind::String:
        case ValueKind::Variable:
            return "a text";
        case ValueKind::Bool:
            return "a truth value";
        case ValueKind::Null:
            break;
    }
    return "null";
}

// Builds the message in the caller's string, so "5" - 1 gives: cannot use '-' on a text and a
// number.
void SetKindError(std::string& error, Operator op, const Value& left, const Value& right) {
    error.clear();
    error += "cannot use '";
    error += OperatorSymbol(op);
    error += "' on ";
    error += KindWords(left);
    error += " and ";
    error += KindWords(right);
}

int CompareNumbers(float a, float b) {
    // NaN sorts below every number and equals itself, so that sorting stays consistent.
    bool aNan = std::isnan(a);
    bool bNan = std::isnan(b);
    if (aNan || bNan) {
        // With a NaN both `<` and `>` are false, so the plain comparison below would call it equal
        // to every number. Here NaN against 3 gives -1, 3 against NaN gives 1 and two NaNs give 0.
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

std::string_view OperatorSymbol(Operator op) {
    // Indexed by the enum's numeric value, so the order must follow Operator exactly. "-" stands
    // twice: at 1 for Subtract and at 14 for Negate.
    static constexpr std::array<std::string_view, 16> kSymbols = {
        "+", "-", "*", "/", "%", "==", "!=", "<", "<=", ">", ">=", "and", "or", "xor", "-", "not"};
    return kSymbols[static_cast<std::size_t>(op)];
}

// The left kind picks the conversion, so swapping the operands can change the answer: a number on
// the left turns the right side into a number, a text on the left turns it into text.
bool ValuesEqual(const Value& left, const Value& right) {
    switch (left.Kind()) {
        case ValueKind::Number:
            return left.AsNumber() == right.AsNumber();
        case ValueKind::String:
        case ValueKind::Variable: {
            if (IsText(right)) {
                return left.Text() == right.Text();
            }
            std::string rightText;
            right.AppendText(rightText);
            return left.Text() == rightText;
        }
        case ValueKind::Bool:
            return left.AsBool() == right.AsBool();
        case ValueKind::Null:
            // Null equals null, and also a right side that converts to 0 or to false, such as the
            // number 0.
            return right.IsNull() || right.AsNumber() == 0.0f || !right.AsBool();
    }
    return false;
}

int CompareValues(const Value& left, const Value& right) {
    if (left.Kind() == right.Kind() || (IsText(left) && IsText(right))) {
        switch (left.Kind()) {
            case ValueKind::Number:
                return CompareNumbers(left.AsNumber(), right.AsNumber());
            case ValueKind::String:
            case ValueKind::Variable:
                return CompareTexts(left.Text(), right.Text());
            case ValueKind::Bool:
                return left.AsBool() == right.AsBool() ? 0 : (left.AsBool() ? 1 : -1);
            case ValueKind::Null:
                return 0;
        }
    }
    // Mixed kinds meet as texts, character by character: a number written as "10" sorts before the
    // text "9", because '1' is less than '9'.
    std::string leftText;
    std::string rightText;
    left.AppendText(leftText);
    right.AppendText(rightText);
    return CompareTexts(leftText, rightText);
}

bool ApplyBinary(Operator op, Value& left, const Value& right, std::string& error) {
    switch (op) {
        case Operator::Add: {
            // Tested before the numeric rule, so a text next to a number or null joins instead of
            // adding.
            if (IsText(left) || IsText(right)) {
                left.JoinText(right);
                return true;
            }
            // A number accepts a partner of whatever kind is left after the text test, while a
            // truth value with null matches none of the three conditions and is refused.
            bool numeric = left.Kind() == ValueKind::Number || right.Kind() == ValueKind::Number ||
                           left.Kind() == right.Kind();
            if (!numeric) {
                SetKindError(error, op, left, right);
                return false;
            }
            left.SetNumber(left.AsNumber() + right.AsNumber());
            return true;
        }
        case Operator::Subtract:
        case Operator::Multiply:
        case Operator::Divide:
        case Operator::Modulo: {
            auto numberOrNull = [](const Value& v) {
                return v.Kind() == ValueKind::Number || v.Kind() == ValueKind::Null;
            };
            // At least one side must be a real number, so null - null is refused although null +
            // null passes above.
            bool allowed = (left.Kind() == ValueKind::Number && numberOrNull(right)) ||
                           (right.Kind() == ValueKind::Number && numberOrNull(left));
            if (!allowed) {
                SetKindError(error, op, left, right);
                return false;
            }
            float a = left.AsNumber();
            float b = right.AsNumber();
            // Dividing by zero is no error here: floats give an infinity or NaN. fmod keeps the
            // sign of the dividend, so -7 % 3 is -1.
            float result = op == Operator::Subtract   ? a - b
                           : op == Operator::Multiply ? a * b
                           : op == Operator::Divide   ? a / b
                                                      : std::fmod(a, b);
            left.SetNumber(result);
            return true;
        }
        case Operator::Equal:
            left.SetBool(ValuesEqual(left, right));
            return true;
        case Operator::NotEqual:
            left.SetBool(!ValuesEqual(left, right));
            return true;
        case Operator::Less:
            left.SetBool(CompareValues(left, right) < 0);
            return true;
        case Operator::LessOrEqual:
            left.SetBool(CompareValues(left, right) <= 0);
            return true;
        case Operator::Greater:
            left.SetBool(CompareValues(left, right) > 0);
            return true;
        case Operator::GreaterOrEqual:
            left.SetBool(CompareValues(left, right) >= 0);
            return true;
        case Operator::And:
            // Both operands are finished values by now, so the short circuit skips only a
            // conversion, not the evaluation of the script's right side.
            left.SetBool(left.AsBool() && right.AsBool());
            return true;
        case Operator::Or:
            left.SetBool(left.AsBool() || right.AsBool());
            return true;
        case Operator::Xor:
            left.SetBool(left.AsBool() != right.AsBool());
            return true;
        case Operator::Negate:
        case Operator::Not:
            break;
    }
    error = "this operator needs one value, not two";
    return false;
}

void ApplyUnary(Operator op, Value& operand) {
    if (op == Operator::Not) {
        operand.SetBool(!operand.AsBool());
        return;
    }
    // Every operator except Not lands here. The NaN result is still a number, so later arithmetic
    // accepts it and orderings put it lowest.
    operand.SetNumber(operand.Kind() == ValueKind::Number ? -operand.AsNumber() : std::nanf(""));
}

}  // namespace Yarn
