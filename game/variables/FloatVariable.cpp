/*
 * Implements clamping and the arithmetic overloads that take another variable as operand. Those
 * overloads go through WithOperand, which logs an error for a null operand and otherwise calls the
 * matching float overload, so the result still passes through SetValue.
 */
#include "game/variables/FloatVariable.h"

#include "engine/core/Boxed.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/VariableArithmetic.h"

// The lower bound is tested first, which matters if the bounds are reversed: with _minValue 5 and
// _maxValue 1, a value of 3 gives 5 and a value of 7 gives 1.
float FloatVariable::Clamp(float value) const {
    if (value < _minValue) {
        return _minValue;
    }
    if (value > _maxValue) {
        return _maxValue;
    }
    return value;
}

namespace {

template <void (FloatVariable::*Operation)(float)>
void WithOperand(FloatVariable& self, const FloatVariable* operand, const char* name) {
    if (operand == nullptr) {
        LogArithmeticRefused("FloatVariable", name, "has no operand variable", Boxed(self.Value()).ToString(),
                             self);
        return;
    }
    (self.*Operation)(operand->Value());
}

using FloatOperation = void (FloatVariable::*)(float);

}  // namespace

// With _clamp set, bounds [0, 1], a value of 0.75 and an operand of 0.5, the sum 1.25 is stored as
// 1.
void FloatVariable::Add(const FloatVariable* variable) {
    WithOperand<static_cast<FloatOperation>(&FloatVariable::Add)>(*this, variable, "Add");
}

void FloatVariable::Subtract(const FloatVariable* variable) {
    WithOperand<static_cast<FloatOperation>(&FloatVariable::Subtract)>(*this, variable, "Subtract");
}

void FloatVariable::Multiply(const FloatVariable* variable) {
    WithOperand<static_cast<FloatOperation>(&FloatVariable::Multiply)>(*this, variable, "Multiply");
}

void FloatVariable::Divide(const FloatVariable* variable) {
    WithOperand<static_cast<FloatOperation>(&FloatVariable::Divide)>(*this, variable, "Divide");
}

// The arithmetic names are overloaded, so the cast picks the float version of each; the versions
// taking a variable are not described.
void FloatVariable::Describe(TypeBuilder<FloatVariable>& type) {
    using Operation = void (FloatVariable::*)(float);
    type.Base<Variable<float>>()
        .PACTUM_FIELD(_clamp)
        .PACTUM_FIELD(_minValue)
        .PACTUM_FIELD(_maxValue)
        .Method<static_cast<Operation>(&FloatVariable::Add)>("Add")
        .Method<static_cast<Operation>(&FloatVariable::Subtract)>("Subtract")
        .Method<static_cast<Operation>(&FloatVariable::Multiply)>("Multiply")
        .Method<static_cast<Operation>(&FloatVariable::Divide)>("Divide");
}
