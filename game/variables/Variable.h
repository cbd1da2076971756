#pragma once

#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/HandlerList.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/ValueTraits.h"
#include "game/variables/VariableBase.h"

// A variable asset of value type T: a value, a default, and whether enabling the asset puts the
// default back. It notifies only on a real change (ValuesEqual), inside the setter:
//   1. the typed EventValueChanged(old, new),
//   2. then EventValueAsObjectChanged(old, value), reading the stored value again, so a typed
//      handler that assigned the variable again makes the untyped raise report the newer value.
// Handlers may assign variables again; that nests another notification inside this one.
class Sprite;

template <class T>
class Variable : public VariableBase {
public:
    // Every variable type: the reset flag, the default and the value (sprites, which content cannot
    // name yet, only the flag), ResetToDefaultValue, and SetValue where scene events can pass T.
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.PACTUM_FIELD(_resetToDefaultValue);
        if constexpr (!std::is_same_v<T, const Sprite*>) {
            type.PACTUM_FIELD(_defaultValue).PACTUM_FIELD(_value);
        }
        type.PACTUM_METHOD(ResetToDefaultValue);
        if constexpr (ArgKindOf<T>() != ArgKind::Unsupported) {
            type.PACTUM_METHOD(SetValue);
        }
    }

    using ValueType = T;
    using Event = HandlerList<Param<T>, Param<T>>;

    // Serialized fields.
    bool _resetToDefaultValue = true;
    T _defaultValue{};
    T _value{};

    // Typed change notification (old, new); starts with a do-nothing handler. Subscribe with +=
    // and leave with -=.
    Event EventValueChanged{&DoNothing};

    Boxed GetValueAsObject() const final { return BoxValue(Value()); }

    virtual T Value() const { return _value; }
    virtual void SetValue(Param<T> value) {
        if (ValuesEqual(value, _value)) {
            return;
        }
        T old = std::move(_value);
        _value = value;
        EventValueChanged.Invoke(old, value);
        RaiseValueAsObjectChanged(old, _value);
    }

    // Assigns the default through the setter (so observers hear of it) when the variable is set to
    // reset; otherwise does nothing.
    void ResetToDefaultValue() {
        if (_resetToDefaultValue) {
            SetValue(_defaultValue);
        }
    }

protected:
    void OnEnable() override { ResetToDefaultValue(); }

private:
    static void DoNothing(Param<T>, Param<T>) {}
};

// The package's common value types are compiled once, in Variable.cpp.
extern template class Variable<bool>;
extern template class Variable<int>;
extern template class Variable<float>;
extern template class Variable<std::string>;
extern template class Variable<glm::vec3>;
extern template class Variable<Color>;
