#include "engine/dialogue/InMemoryVariableStorage.h"

namespace Yarn {

Value InMemoryVariableStorage::GetValue(std::string_view name) const {
    auto it = _values.find(name);
    return it == _values.end() ? Value::Null() : it->second;
}

void InMemoryVariableStorage::SetValue(std::string_view name, const Value& value) {
    auto it = _values.find(name);
    if (it == _values.end()) {
        _values.emplace(std::string(name), value);
    } else {
        // Assigning over the old value keeps its text buffer: no allocation once warm.
        it->second = value;
    }
}

}  // namespace Yarn
