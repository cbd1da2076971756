#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/dialogue/Value.h"

namespace Yarn {

// The functions scripts may call, registered by name with their number of parameters. The
// language itself has none; the runner registers `visited`, the game its own. A function that
// returns nothing returns null.
class Library {
public:
    static constexpr int kAnyCount = -1;
    // The arguments are valid only during the call.
    using Function = std::function<Value(std::span<const Value> arguments)>;

    struct Entry {
        int parameterCount = 0;
        Function function;
    };

    // Replaces a function registered earlier under the same name.
    void Register(std::string name, int parameterCount, Function function);
    void Remove(std::string_view name);
    const Entry* Find(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _functions;
};

}  // namespace Yarn
