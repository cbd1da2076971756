#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/dialogue/CustomVariableStorage.h"

class BoolVariable;
class FloatVariable;
class StringVariable;

// Mirrors one script variable (`_key`, exact case, '$' included) into a shared variable: a number
// into `_floatVariable`, a text into `_stringVariable`, a truth value into `_boolVariable`; only the
// one of the value's kind is written, and a missing one is skipped. It reads the value when enabled
// and again after every write of that variable while enabled.
class VariableListener : public Component {
public:
    static void Describe(TypeBuilder<VariableListener>& type);
    // Serialized fields.
    Handle<CustomVariableStorage> _variableStorage;
    std::string _key;
    FloatVariable* _floatVariable = nullptr;
    StringVariable* _stringVariable = nullptr;
    BoolVariable* _boolVariable = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVariableChanged(const std::string& name);
    void UpdateValue();
};
