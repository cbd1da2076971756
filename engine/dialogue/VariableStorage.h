#pragma once

#include <string_view>

#include "engine/dialogue/Value.h"

namespace Yarn {

// Where the dialogue keeps its script variables. The runtime owns no values: every read and
// write of a $variable goes here, with the name as written in the script, '$' included.
//
// The game supplies the storage (its saved one derives from this); tools and tests use
// InMemoryVariableStorage.
class VariableStorage {
public:
    virtual ~VariableStorage() = default;

    virtual Value GetValue(std::string_view name) const = 0;
    virtual void SetValue(std::string_view name, const Value& value) = 0;
    virtual void ResetToDefaults() = 0;

    // Build a value of the matching kind and store it through SetValue.
    void SetNumber(std::string_view name, float number) { SetValue(name, Value::Number(number)); }
    void SetString(std::string_view name, std::string_view text) { SetValue(name, Value::String(text)); }
    void SetBool(std::string_view name, bool truth) { SetValue(name, Value::Bool(truth)); }
};

}  // namespace Yarn
