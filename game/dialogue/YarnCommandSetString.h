#pragma once

#include <span>
#include <string>

#include "engine/core/Component.h"

class StringVariable;

// The object command "set_string <object> <words...>": logs "Setting <variable> to <words, each
// followed by a space>" and sets the variable to the words joined by single spaces. No words
// change nothing.
class YarnCommandSetString : public Component {
public:
    // Serialized field.
    StringVariable* _stringVariable = nullptr;

    void SetString(std::span<const std::string> words);
};
