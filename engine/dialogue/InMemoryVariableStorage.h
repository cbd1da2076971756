#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/dialogue/VariableStorage.h"

namespace Yarn {

// Variables kept in memory for the length of its life: a variable never set reads as null.
// ResetToDefaults forgets every variable.
class InMemoryVariableStorage : public VariableStorage {
public:
    Value GetValue(std::string_view name) const override;
    void SetValue(std::string_view name, const Value& value) override;
    void ResetToDefaults() override { _values.clear(); }

    std::size_t Count() const { return _values.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, Value, NameHash, std::equal_to<>> _values;
};

}  // namespace Yarn
