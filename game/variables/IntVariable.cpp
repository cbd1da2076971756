/*
 * Does integer arithmetic that wraps on overflow, and refuses a division by zero or a null operand
 * with a logged error. The int overloads read Value, compute, and store through SetValue. The
 * overloads taking a variable go through WithOperand, which reads the operand and calls the
 * matching int overload.
 */
#include "game/variables/IntVariable.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/data/TypeBuilder.h"

#include "game/variables/VariableArithmetic.h"

namespace {

// Two's-complement wrap-around: the arithmetic is done on unsigned values, which is defined.
int Wrap(std::uint32_t value) {
    // Values above the largest int come out negative: 4294967295 becomes -1.
    return static_cast<int>(value);
}

}  // namespace

void IntVariable::Add(int value) {
    // Adding 1 to 2147483647 gives 2147483648 unsigned, which Wrap turns into -2147483648.
    SetValue(Wrap(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(value)));
}

void IntVariable::Subtract(int value) {
    SetValue(Wrap(static_cast<std::uint32_t>(Value()) - static_cast<std::uint32_t>(value)));
}

void IntVariable::Multiply(int value) {
    // The low 32 bits of a product do not depend on the sign of the factors: -2 times 3 gives
    // 4294967290 unsigned, which is -6.
    SetValue(Wrap(static_cast<std::uint32_t>(Value()) * static_cast<std::uint32_t>(value)));
}

void IntVariable::Divide(int value) {
    const int current = Value();
    // This test must come before the division, since dividing an int by zero is undefined.
    if (value == 0) {
        LogArithmeticRefused("IntVariable", "Divide", "by zero", std::to_string(current), *this);
        return;
    }
    // The one quotient that overflows wraps like the other operations: it stays the smallest int.
    if (current == std::numeric_limits<int>::min() && value == -1) {
        // -2147483648 / -1 would be 2147483648, one more than an int holds. The value stays as it
        // is, so SetValue is not needed.
        return;
    }
    // Truncation makes -7 / 2 give -3, not -4.
    SetValue(current / value);
}

namespace {

// The operand may be the variable itself: its value is copied into the argument before the
// operation writes, so a variable of 5 added to itself becomes 10.
template <void (IntVariable::*Operation)(int)>
void WithOperand(IntVariable& self, const IntVariable* operand, const char* name) {
    if (operand == nullptr) {
        LogArithmeticRefused("IntVariable", name, "has no operand variable", std::to_string(self.Value()),
                             self);
        return;
    }
    (self.*Operation)(operand->Value());
}

using IntOperation = void (IntVariable::*)(int);

}  // namespace

void IntVariable::Add(const IntVariable* variable) {
    WithOperand<static_cast<IntOperation>(&IntVariable::Add)>(*this, variable, "Add");
}

void IntVariable::Subtract(const IntVariable* variable) {
    WithOperand<static_cast<IntOperation>(&IntVariable::Subtract)>(*this, variable, "Subtract");
}

void IntVariable::Multiply(const IntVariable* variable) {
    WithOperand<static_cast<IntOperation>(&IntVariable::Multiply)>(*this, variable, "Multiply");
}

void IntVariable::Divide(const IntVariable* variable) {
    WithOperand<static_cast<IntOperation>(&IntVariable::Divide)>(*this, variable, "Divide");
}

void IntVariable::Describe(TypeBuilder<IntVariable>& type) {
    using Operation = void (IntVariable::*)(int);
    // The cast selects the int overload of each name; the overloads taking a variable are not
    // described.
    type.Base<Variable<int>>()
        .Method<static_cast<Operation>(&IntVariable::Add)>("Add")
        .Method<static_cast<Operation>(&IntVariable::Subtract)>("Subtract")
        .Method<static_cast<Operation>(&IntVariable::Multiply)>("Multiply")
        .Method<static_cast<Operation>(&IntVariable::Divide)>("Divide");
}
