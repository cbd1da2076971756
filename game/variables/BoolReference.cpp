/*
 * Computes a bool from a plain value, a comparison or a list of nested conditions, and reports
 * when the result changes. Value() picks the path by _mode; the two computing modes store their
 * raw result in _value, which Reevaluate() later uses as the old value. HookSources() attaches a
 * handler to whatever the mode depends on, and those handlers lead back to Value(). Inversion is
 * applied on the way out, so _value stays raw in the computing modes.
 */
#include "game/variables/BoolReference.h"

#include <optional>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace {

// Strings by the culture-aware order of the current culture (the user's, set by the front end);
// every other orderable kind by its own order.
std::optional<int> Order(const Boxed& a, const Boxed& b) {
    const std::string* left = a.TryGet<std::string>();
    const std::string* right = b.TryGet<std::string>();
    if (left != nullptr && right != nullptr) {
        return CompareText(*left, *right);
    }
    return Compare(a, b);
}

// Only the sign of c matters: comparing 3 with 5 gives a negative c, so NotEquals, IsLesser and
// IsLesserEquals hold. A comparator outside the enum reads false.
bool ByOrder(BoolReferenceBase::Comparator comparator, int c) {
    using C = BoolReferenceBase::Comparator;
    switch (comparator) {
        case C::Equals:
            return c == 0;
        case C::NotEquals:
            return c != 0;
        case C::IsGreater:
            return c > 0;
        case C::IsLesser:
            return c < 0;
        case C::IsGreaterEquals:
            return c >= 0;
        case C::IsLesserEquals:
            return c <= 0;
    }
    return false;
}

}  // namespace

BoolReferenceBase::~BoolReferenceBase() {
    Unhook<&BoolReferenceBase::OnVariableValueChanged>(this);
    // The operands are held by handle, so one that was destroyed earlier gives null here and is
    // skipped.
    for (const Handle<VariableBase>& operand : _hookedOperands.value) {
        if (VariableBase* variable = operand.Get()) {
            variable->EventValueAsObjectChanged -= Bind<&BoolReferenceBase::OnValueAsObjectChanged>(this);
        }
    }
}

bool BoolReferenceBase::Value() {
    switch (_mode) {
        case Mode::Comparison:
            _value = GetValueComparison();
            return Present(_value);
        case Mode::MultipleConditions:
            _value = GetValueMultipleConditions();
            return Present(_value);
        case Mode::Value:
            break;
    }
    // _invert has no effect on a constant here, whereas Present() applies it in the computing
    // modes regardless of a variable.
    const bool raw = PlainValue();
    return InvertsVariable() ? !raw : raw;
}

void BoolReferenceBase::SetValue(bool value) {
    if (_mode == Mode::Comparison || _mode == Mode::MultipleConditions) {
        return;
    }
    // Inverting on the way in cancels the inversion in Value(): with _invert on a variable,
    // SetValue(true) passes on false, which reads back as true.
    PlainSetValue(InvertsVariable() ? !value : value);
}

Boxed BoolReferenceBase::SecondOperand() const {
    switch (_secondOperandType) {
        case OperandType::Variable:
            return _secondOperandVariable != nullptr ? _secondOperandVariable->GetValueAsObject() : Boxed();
        case OperandType::Float:
            return Boxed(_secondOperandFloat);
        case OperandType::Int:
            return Boxed(_secondOperandInt);
        case OperandType::String:
            return Boxed(_secondOperandString);
    }
    return Boxed();
}

bool BoolReferenceBase::GetValueComparison() {
    if (_firstOperandVariable == nullptr) {
        // This is the raw result, so a missing first operand reads false even for NotEquals, and
        // true once _invert is set.
        return false;
    }
    const Boxed a = _firstOperandVariable->GetValueAsObject();
    const Boxed b = SecondOperand();
    if (a.IsOrderable() && b.IsOrderable()) {
        if (a.GetKind() != b.GetKind()) {
            Log::Error("BoolReference: \"" + _firstOperandVariable->Name() + "\" holds " +
                           std::string(KindName(a.GetKind())) + " and cannot be compared with " +
                           std::string(KindName(b.GetKind())) + "; the comparison reads false",
                       _firstOperandVariable);
            return false;
        }
        return ByOrder(_comparator, Order(a, b).value_or(0));
    }
    // Reached when at least one side has no order, so the four ordering comparators read false.
    switch (_comparator) {
        case Comparator::Equals:
            return a == b;
        case Comparator::NotEquals:
            return !(a == b);
        default:
            return false;
    }
}

template <class C>
bool BoolReferenceBase::CombineConditions(std::vector<C>& conditions) {
    // The first deciding condition ends the loop, and later ones are not evaluated, so their
    // stored _value is not refreshed. An empty list gives true for AND and false for OR.
    switch (_logicOperator) {
        case LogicalOperator::AND:
            for (C& condition : conditions) {
                if (!condition.Value()) {
                    return false;
                }
            }
            return true;
        case LogicalOperator::OR:
            for (C& condition : conditions) {
                if (condition.Value()) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

template <class C>
void BoolReferenceBase::SubscribeConditions(std::vector<C>& conditions) {
    for (C& condition : conditions) {
        Event list = condition.EventValueChanged();
        list += Bind<&BoolReferenceBase::OnConditionChanged>(static_cast<BoolReferenceBase*>(this));
        // Setting the list back is what installs the handler; the first install makes the
        // condition hook its own sources, so the subscription reaches down through the nested
        // levels.
        condition.SetEventValueChanged(std::move(list));
    }
}

void BoolReferenceBase::HookSources() {
    switch (_mode) {
        case Mode::Comparison:
            for (VariableBase* operand :
                 {_firstOperandVariable,
                  _secondOperandType == OperandType::Variable ? _secondOperandVariable : nullptr}) {
                if (operand != nullptr) {
                    operand->EventValueAsObjectChanged +=
                        Bind<&BoolReferenceBase::OnValueAsObjectChanged>(this);
                    // Recorded once per hook, so a variable used as both operands is unhooked
                    // twice by the destructor.
                    _hookedOperands.value.emplace_back(operand);
                }
            }
            return;
        case Mode::MultipleConditions:
            SubscribeMultipleConditions();
            return;
        case Mode::Value:
            break;
    }
    HookVariable<&BoolReferenceBase::OnVariableValueChanged>(this);
}

// The variable's change as the reference presents it: both values inverted when _invert applies.
void BoolReferenceBase::OnVariableValueChanged(bool oldValue, bool /*newValue*/) {
    if (HasHandlers()) {
        // Handlers get the value as it reads now, not the one passed in. With _invert, a variable
        // going from true to false is reported as (false, true).
        const bool current = Value();
        Handlers().Invoke(InvertsVariable() ? !oldValue : oldValue, current);
    }
}

void BoolReferenceBase::Reevaluate() {
    // Must be read before Value(), which overwrites _value with the new raw result. For an AND
    // with one condition false, another turning true leaves the raw result false and nothing is
    // raised.
    const bool oldRaw = _value;
    Value();
    const bool newRaw = _value;
    if (oldRaw != newRaw && HasHandlers()) {
        Handlers().Invoke(Present(oldRaw), Present(newRaw));
    }
}

void BoolReferenceBase::OnValueAsObjectChanged(const Boxed& /*oldValue*/, const Boxed& /*newValue*/) {
    Reevaluate();
}

void BoolReferenceBase::OnConditionChanged(bool /*oldValue*/, bool /*newValue*/) {
    Reevaluate();
}

// The bodies of CombineConditions and SubscribeConditions exist only in this file, and the header
// declares these instantiations extern, so a further nesting level needs a line in both places.
template class BoolReferenceWithConditions<BoolReferenceBase::DepthSealed>;
template class BoolReferenceWithConditions<BoolReferenceBase::DepthTwo>;
template class BoolReferenceWithConditions<BoolReferenceBase::DepthOne>;
