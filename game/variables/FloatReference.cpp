/*
 * Evaluates nested float operations from the innermost operand outwards, with a level that has no
 * valid operation ending the recursion at its plain value. Change notices travel the opposite way,
 * each level turning its operand's change into a change of its own result.
 */
#include "game/variables/FloatReference.h"

#include <cmath>
#include <utility>

bool FloatReferenceBase::Computes() const {
    const auto operation = static_cast<std::int32_t>(Operation());
    return operation >= 1 && operation <= 5;
}

float FloatReferenceBase::Apply(float operand) const {
    switch (Operation()) {
        case MathOperation::Add:
            return _value + operand;
        case MathOperation::Subtract:
            return _value - operand;
        case MathOperation::Multiply:
            return _value * operand;
        case MathOperation::Divide:
            return _value / operand;
        case MathOperation::Modulo:
            return std::fmod(_value, operand);
        case MathOperation::None:
            break;
    }
    return _value;
}

float FloatReferenceBase::Value() {
    if (!Computes()) {
        return PlainValue();
    }
    // Operand() is null only on levels whose Operation() stays None, so passing Computes()
    // guarantees a pointer here.
    return Apply(Operand()->Value());
}

void FloatReferenceBase::SetValue(float value) {
    if (!Computes()) {
        PlainSetValue(value);
    }
}

void FloatReferenceBase::HookSources() {
    if (FloatReferenceBase* operand = Operand()) {
        // This is a copy, so the extended list must be written back; that write also makes the
        // operand hook its own sources.
        Event list = operand->EventValueChanged();
        list += Bind<&FloatReferenceBase::OnOperandValueChanged>(this);
        operand->SetEventValueChanged(std::move(list));
    }
    HookVariableThroughValue();
}

void FloatReferenceBase::OnOperandValueChanged(float oldOperandValue, float /*newOperandValue*/) {
    if (!Computes()) {
        return;
    }
    // The old result is recomputed, not stored: with _value 10 and Subtract, an operand going from
    // 3 to 4 raises (7, 6).
    const float previous = Apply(oldOperandValue);
    const float current = Value();
    if (!ValuesEqual(previous, current) && HasHandlers()) {
        Handlers().Invoke(previous, current);
    }
}

// These pair with the header's extern template declarations.
template class FloatReferenceWithOperand<FloatReferenceBase::DepthSealed>;
template class FloatReferenceWithOperand<FloatReferenceBase::DepthTwo>;
template class FloatReferenceWithOperand<FloatReferenceBase::DepthOne>;
