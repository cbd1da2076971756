/*
 * Keeps callable script functions in a hash map keyed by name, which hashes string views so
 * lookups build no string.
 */
#include "engine/dialogue/Library.h"

namespace Yarn {

void Library::Register(std::string name, int parameterCount, Function function) {
    _functions[std::move(name)] = Entry{parameterCount, std::move(function)};
}

void Library::Remove(std::string_view name) {
    auto it = _functions.find(name);
    if (it != _functions.end()) {
        _functions.erase(it);
    }
}

const Library::Entry* Library::Find(std::string_view name) const {
    auto it = _functions.find(name);
    // The pointer survives later registrations but dies when this name is removed.
    return it == _functions.end() ? nullptr : &it->second;
}

}  // namespace Yarn
