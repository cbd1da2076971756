#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class InputField;
class IntVariable;

// Edits an int variable through a text field: the field shows the value when enabled and, at the
// end of each edit, a 32-bit integer typed in it is clamped to [`_minValue`, `_maxValue`] and
// written to the variable. Anything else typed changes nothing; the field keeps what was typed.
class IntInputFieldSetter : public Component {
public:
    static void Describe(TypeBuilder<IntInputFieldSetter>& type);

    // Serialized fields.
    IntVariable* _intVariable = nullptr;
    Handle<InputField> _inputField;
    int _minValue = 0;
    int _maxValue = 2147483647;

    void OnEndEdit(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
