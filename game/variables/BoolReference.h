#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Handle.h"
#include "engine/data/EnumNames.h"

#include "game/variables/BoolVariable.h"
#include "game/variables/Reference.h"
#include "game/variables/VariableBase.h"

// A bool reference that can also compute its value, so that conditions are set up in data:
//   Value               the plain bool (constant or variable); _invert applies only to a variable
//   Comparison          _firstOperandVariable compared with a second operand
//   MultipleConditions  AND / OR of a list of nested conditions (three levels at most)
// In the computing modes writes are ignored and _value keeps the last raw result (before
// _invert).
//
// Comparison: when both operands are orderable (numbers, bools, strings) and of the same kind,
// by their order (numbers numerically, NaN below every number; false before true; strings by the
// collation of the current C++ locale); otherwise only Equals and NotEquals can be true, by
// equality. Two orderable operands of different kinds (an int with a float, a number with a
// string) are a configuration error: the comparison reads false and the log says why.
//
// Hooking (the first install of a handler list) follows the mode at that moment: the variable in
// mode Value, the operand variables' untyped events in mode Comparison, each condition's own list
// in mode MultipleConditions. A change of a source re-evaluates and raises (old, new) only if the
// raw result changed, both inverted when _invert is set.
class BoolReferenceBase : public Reference<bool, BoolVariable> {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<Reference<bool, BoolVariable>>()
            .PACTUM_FIELD(_mode)
            .PACTUM_FIELD(_invert)
            .PACTUM_FIELD(_firstOperandVariable)
            .PACTUM_FIELD(_comparator)
            .PACTUM_FIELD(_secondOperandType)
            .PACTUM_FIELD(_secondOperandVariable)
            .PACTUM_FIELD(_secondOperandFloat)
            .PACTUM_FIELD(_secondOperandInt)
            .PACTUM_FIELD(_secondOperandString)
            .PACTUM_FIELD(_logicOperator);
    }

    enum class Mode : std::int32_t { Value = 0, Comparison = 1, MultipleConditions = 2 };
    enum class Comparator : std::int32_t {
        Equals = 0,
        NotEquals = 1,
        IsGreater = 2,
        IsLesser = 3,
        IsGreaterEquals = 4,
        IsLesserEquals = 5
    };
    enum class OperandType : std::int32_t { Variable = 0, Float = 1, Int = 2, String = 3 };
    enum class LogicalOperator : std::int32_t { AND = 0, OR = 1 };

    class DepthOne;
    class DepthTwo;
    class DepthSealed;

    // Serialized fields, after the inherited _value and _variable.
    Mode _mode = Mode::Value;
    bool _invert = false;
    VariableBase* _firstOperandVariable = nullptr;
    Comparator _comparator = Comparator::Equals;
    OperandType _secondOperandType = OperandType::Variable;
    VariableBase* _secondOperandVariable = nullptr;
    float _secondOperandFloat = 0.0f;
    std::int32_t _secondOperandInt = 0;
    std::string _secondOperandString;
    LogicalOperator _logicOperator = LogicalOperator::AND;

    BoolReferenceBase() = default;
    explicit BoolReferenceBase(bool value) : Reference(value) {}
    BoolReferenceBase(const BoolReferenceBase&) = default;
    ~BoolReferenceBase() override;

    bool Value() override;
    void SetValue(bool value) override;

protected:
    virtual bool GetValueMultipleConditions() = 0;
    virtual void SubscribeMultipleConditions() = 0;

    void HookSources() override;

    template <class C>
    bool CombineConditions(std::vector<C>& conditions);
    template <class C>
    void SubscribeConditions(std::vector<C>& conditions);

private:
    bool GetValueComparison();
    Boxed SecondOperand() const;
    bool InvertsVariable() const { return _invert && UsesVariable(); }
    bool Present(bool raw) const { return _invert ? !raw : raw; }
    void Reevaluate();

    void OnVariableValueChanged(bool oldValue, bool newValue);
    void OnValueAsObjectChanged(const Boxed& oldValue, const Boxed& newValue);
    void OnConditionChanged(bool oldValue, bool newValue);

    NotCopied<std::vector<Handle<VariableBase>>> _hookedOperands;
};
PACTUM_ENUM_NAMES(BoolReferenceBase::Mode, "BoolReference.Mode", Value, Comparison, MultipleConditions);
PACTUM_ENUM_NAMES(BoolReferenceBase::Comparator, "BoolReference.Comparator", Equals, NotEquals, IsGreater,
                  IsLesser, IsGreaterEquals, IsLesserEquals);
PACTUM_ENUM_NAMES(BoolReferenceBase::OperandType, "BoolReference.OperandType", Variable, Float, Int, String);
PACTUM_ENUM_NAMES(BoolReferenceBase::LogicalOperator, "BoolReference.LogicalOperator", AND, OR);

// The shared shape of the levels that hold a list of nested conditions.
template <class C>
class BoolReferenceWithConditions : public BoolReferenceBase {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<BoolReferenceBase>().PACTUM_FIELD(_conditions);
    }

    std::vector<C> _conditions;

    using BoolReferenceBase::BoolReferenceBase;

protected:
    bool GetValueMultipleConditions() override { return CombineConditions(_conditions); }
    void SubscribeMultipleConditions() override { SubscribeConditions(_conditions); }
};

class BoolReferenceBase::DepthSealed final : public BoolReferenceBase {
public:
    using BoolReferenceBase::BoolReferenceBase;

protected:
    bool GetValueMultipleConditions() override { return false; }
    void SubscribeMultipleConditions() override {}
};

class BoolReferenceBase::DepthTwo : public BoolReferenceWithConditions<BoolReferenceBase::DepthSealed> {
public:
    using BoolReferenceWithConditions::BoolReferenceWithConditions;
};

class BoolReferenceBase::DepthOne : public BoolReferenceWithConditions<BoolReferenceBase::DepthTwo> {
public:
    using BoolReferenceWithConditions::BoolReferenceWithConditions;
};

class BoolReference : public BoolReferenceWithConditions<BoolReferenceBase::DepthOne> {
public:
    BoolReference() = default;
    explicit BoolReference(bool value) : BoolReferenceWithConditions(value) {}
};

extern template class BoolReferenceWithConditions<BoolReferenceBase::DepthSealed>;
extern template class BoolReferenceWithConditions<BoolReferenceBase::DepthTwo>;
extern template class BoolReferenceWithConditions<BoolReferenceBase::DepthOne>;
