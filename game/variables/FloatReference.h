#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

#include "game/variables/FloatVariable.h"
#include "game/variables/Reference.h"

// A float reference that can also compute its value: its constant combined by an operation with
// a nested operand, up to three operations deep, so a chain reads c0 op0 (c1 op1 (c2 op2 x)) with
// x the sealed level's constant or variable. An operation None at any depth (or a value outside
// 1 to 5) makes that level a plain reference and cuts the chain there. While an operation is set,
// the linked variable takes no part and writes are ignored.
//
// The first install of a handler list hooks the operand's own list (so the whole chain hooks in
// turn, whatever the operation) and then the linked variable. An operand change raises
// (value computed with the old operand, value now) when the two differ.
class FloatReferenceBase : public Reference<float, FloatVariable> {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<Reference<float, FloatVariable>>();
    }

    enum class MathOperation : std::int32_t {
        None = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Divide = 4,
        Modulo = 5
    };

    class DepthOne;
    class DepthTwo;
    class DepthSealed;

    using Reference::Reference;

    float Value() override;
    void SetValue(float value) override;

protected:
    virtual MathOperation Operation() const { return MathOperation::None; }
    virtual FloatReferenceBase* Operand() { return nullptr; }

    void HookSources() override;

private:
    bool Computes() const;
    // _value combined with `operand` by the operation (IEEE single precision; Modulo keeps the
    // sign of _value, and x = 0 gives NaN).
    float Apply(float operand) const;
    void OnOperandValueChanged(float oldOperandValue, float newOperandValue);
};
PACTUM_ENUM_NAMES(FloatReferenceBase::MathOperation, "FloatReference.MathOperation", None, Add, Subtract,
                  Multiply, Divide, Modulo);

// The shared shape of the levels that have an operation and an operand.
template <class Next>
class FloatReferenceWithOperand : public FloatReferenceBase {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<FloatReferenceBase>().PACTUM_FIELD(_operation).PACTUM_FIELD(_operand);
    }

    MathOperation _operation = MathOperation::None;
    Next _operand;

    using FloatReferenceBase::FloatReferenceBase;

protected:
    MathOperation Operation() const override { return _operation; }
    FloatReferenceBase* Operand() override { return &_operand; }
};

class FloatReferenceBase::DepthSealed final : public FloatReferenceBase {
public:
    using FloatReferenceBase::FloatReferenceBase;
};

class FloatReferenceBase::DepthTwo : public FloatReferenceWithOperand<FloatReferenceBase::DepthSealed> {
public:
    using FloatReferenceWithOperand::FloatReferenceWithOperand;
};

class FloatReferenceBase::DepthOne : public FloatReferenceWithOperand<FloatReferenceBase::DepthTwo> {
public:
    using FloatReferenceWithOperand::FloatReferenceWithOperand;
};

class FloatReference : public FloatReferenceWithOperand<FloatReferenceBase::DepthOne> {
public:
    using FloatReferenceWithOperand::FloatReferenceWithOperand;
};

extern template class FloatReferenceWithOperand<FloatReferenceBase::DepthSealed>;
extern template class FloatReferenceWithOperand<FloatReferenceBase::DepthTwo>;
extern template class FloatReferenceWithOperand<FloatReferenceBase::DepthOne>;
