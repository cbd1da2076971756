/*
 * Copies one script value into shared variables, in that direction only. OnEnable subscribes to
 * the storage and reads once; later notifications carry just a name, so OnVariableChanged compares
 * it with the key and UpdateValue fetches the value again.
 */
#include "game/dialogue/VariableListener.h"

#include "engine/data/TypeBuilder.h"

#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/StringVariable.h"

void VariableListener::OnEnable() {
    if (CustomVariableStorage* storage = _variableStorage.Get()) {
        storage->EventValueChanged += Bind<&VariableListener::OnVariableChanged>(this);
    }
    // Picks up writes made while the component was disabled and not subscribed.
    UpdateValue();
}

void VariableListener::OnDisable() {
    if (CustomVariableStorage* storage = _variableStorage.Get()) {
        // Must bind the same method and owner as OnEnable, so that it matches the subscription
        // made there.
        storage->EventValueChanged -= Bind<&VariableListener::OnVariableChanged>(this);
    }
}

void VariableListener::OnVariableChanged(const std::string& name) {
    if (name == _key) {
        UpdateValue();
    }
}

void VariableListener::UpdateValue() {
    const CustomVariableStorage* storage = _variableStorage.Get();
    if (storage == nullptr) {
        return;
    }
    const Yarn::Value value = storage->GetValue(_key);
    // Nothing is converted between kinds: a number with only `_stringVariable` assigned is written
    // nowhere.
    switch (value.Kind()) {
        case Yarn::ValueKind::Number:
            if (_floatVariable != nullptr) {
                _floatVariable->SetValue(value.AsNumber());
            }
            break;
        case Yarn::ValueKind::String:
            if (_stringVariable != nullptr) {
                _stringVariable->SetValue(value.AsString());
            }
            break;
        case Yarn::ValueKind::Bool:
            if (_boolVariable != nullptr) {
                _boolVariable->SetValue(value.AsBool());
            }
            break;
        // These kinds have no target, so the shared variables keep their last values.
        case Yarn::ValueKind::Variable:
        case Yarn::ValueKind::Null:
            break;
    }
}

void VariableListener::Describe(TypeBuilder<VariableListener>& type) {
    type.PACTUM_FIELD(_variableStorage)
        .PACTUM_FIELD(_key)
        .PACTUM_FIELD(_floatVariable)
        .PACTUM_FIELD(_stringVariable)
        .PACTUM_FIELD(_boolVariable);
}
