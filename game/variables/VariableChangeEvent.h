#pragma once

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

#include "game/variables/Variable.h"

// Forwards a variable's value to a scene event: once when enabled, then on every change.
template <class T>
class VariableChangeEvent : public Component {
public:
    // Serialized fields.
    Variable<T>* _variable = nullptr;
    SceneEvent<T> _onChange;

protected:
    void OnEnable() override {
        if (_variable != nullptr) {
            _variable->EventValueChanged += Bind<&VariableChangeEvent::OnVariableChanged>(this);
            _onChange.Invoke(_variable->Value());
        }
    }
    void OnDisable() override {
        if (_variable != nullptr) {
            _variable->EventValueChanged -= Bind<&VariableChangeEvent::OnVariableChanged>(this);
        }
    }

private:
    void OnVariableChanged(Param<T> /*oldValue*/, Param<T> newValue) { _onChange.Invoke(newValue); }
};
