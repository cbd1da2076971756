#pragma once

#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class StringVariable;

// The object command "set_string <object> <words...>": logs "Setting <variable> to <words, each
// followed by a space>" and sets the variable to the words joined by single spaces. No words
// change nothing.
class YarnCommandSetString : public Component {
public:
    static void Describe(TypeBuilder<YarnCommandSetString>& type);
    // Serialized field.
    StringVariable* _stringVariable = nullptr;

    void SetString(std::span<const std::string> words);
};
