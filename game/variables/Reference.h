#pragma once

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/ReferenceBase.h"
#include "game/variables/ValueTraits.h"

// The field through which a component names a value: a constant stored in the field itself, or a
// link to a variable asset V (a Variable<T>). Read, written and observed the same way in both
// cases.
//
// Reading with a variable linked reads the variable and keeps the value in _value; writing a new
// value assigns the variable (which notifies its own observers and, through the hook below, this
// reference's handlers), or stores the constant and raises this reference's handlers directly.
//
// EventValueChanged is a read-write property holding the whole handler list: a subscriber reads
// it, combines its handler and writes it back. The first write hooks the reference to what its
// value depends on (here: the linked variable's EventValueChanged). The hook is made once per
// reference and only undone when the reference is destroyed; an empty list simply raises nothing.
// A reference whose list was never written does not react to its variable at all.
template <class T, class V>
class Reference : public ReferenceBase {
public:
    using ValueType = T;
    using VariableType = V;
    using Event = HandlerList<Param<T>, Param<T>>;

    // Serialized fields.
    T _value{};
    V* _variable = nullptr;

    // References are records: content writes one as a JSON object of its serialized fields,
    //   "_reference": {"_value": 3}            a constant
    //   "_reference": {"_variable": "Coins"}   a variable asset, by name
    // and the computing references nest their levels (conditions, operands) the same way. A copy
    // re-points handles held in them; their run-time state (hooks, handlers) is never copied.
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.PACTUM_FIELD(_value).PACTUM_FIELD(_variable);
    }

    Reference() = default;
    explicit Reference(T value) : _value(std::move(value)) {}
    explicit Reference(V* variable) : _variable(variable) {}
    Reference(const Reference&) = default;
    ~Reference() override {
        if (_state.value.throughValue) {
            Unhook<&Reference::OnValueChanged>(this);
        } else {
            Unhook<&Reference::OnVariableChanged>(this);
        }
    }

    bool UsesVariable() const { return _variable != nullptr; }

    Boxed GetValueAsObject() final { return BoxValue(Value()); }

    virtual Event EventValueChanged() const { return _state.value.handlers; }
    virtual void SetEventValueChanged(Event list) {
        if (!_state.value.installed) {
            _state.value.installed = true;
            HookSources();
        }
        _state.value.handlers = std::move(list);
    }

    virtual T Value() { return PlainValue(); }
    virtual void SetValue(Param<T> value) { PlainSetValue(value); }

protected:
    // The constant, or the linked variable's value (kept in _value).
    T PlainValue() {
        if (UsesVariable()) {
            _value = _variable->Value();
        }
        return _value;
    }
    void PlainSetValue(Param<T> value) {
        if (ValuesEqual(value, PlainValue())) {
            return;
        }
        if (UsesVariable()) {
            _variable->SetValue(value);
            _value = value;
            return;
        }
        T old = std::move(_value);
        _value = value;
        OnValueChanged(old, value);
    }

    // What the first install of a handler list hooks. The plain reference shows its variable's
    // value, so its hook reads the variable directly (one call per observing reference on a set).
    // A reference whose Value() computes something else from the variable hooks its own sources
    // and, to be told of the variable, calls HookVariableThroughValue instead.
    virtual void HookSources() { HookVariable<&Reference::OnVariableChanged>(this); }
    void HookVariableThroughValue() {
        _state.value.throughValue = true;
        HookVariable<&Reference::OnValueChanged>(this);
    }

    // Subscribes `Handler` of `self` to the linked variable, if there is one, and remembers it so
    // that the destructor can undo it.
    template <auto Handler, class Self>
    void HookVariable(Self* self) {
        if (UsesVariable()) {
            _variable->EventValueChanged += Bind<Handler>(self);
            _state.value.hooked = _variable;
        }
    }
    template <auto Handler, class Self>
    void Unhook(Self* self) {
        if (V* variable = _state.value.hooked.Get()) {
            variable->EventValueChanged -= Bind<Handler>(self);
        }
    }

    const Event& Handlers() const { return _state.value.handlers; }
    bool HasHandlers() const { return !_state.value.handlers.empty(); }

private:
    // Raised with the value read again, not `newValue`: what the reference shows now (a handler
    // before this one may have assigned the variable again).
    void OnValueChanged(Param<T> oldValue, Param<T> /*newValue*/) {
        if (HasHandlers()) {
            const T current = Value();
            _state.value.handlers.Invoke(oldValue, current);
        }
    }
    // The same for the plain reference, whose Value() is PlainValue(): no virtual call.
    void OnVariableChanged(Param<T> oldValue, Param<T> /*newValue*/) {
        if (HasHandlers()) {
            const T current = PlainValue();
            _state.value.handlers.Invoke(oldValue, current);
        }
    }

    struct State {
        Event handlers;
        bool installed = false;
        bool throughValue = false;  // hooked with OnValueChanged rather than OnVariableChanged
        Handle<V> hooked;
    };
    NotCopied<State> _state;
};
