#pragma once

#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class IntVariable;

// The object command "set_int <object> <integer>": the runner gives SetInt the words after the
// object's name. It logs "Setting <variable> to <words, each followed by a space>" and sets the
// variable to the integer (an optional sign and surrounding white space allowed). No words, or
// words that are not one integer, change nothing (reported as a warning).
class YarnCommandSetInt : public Component {
public:
    static void Describe(TypeBuilder<YarnCommandSetInt>& type);
    // Serialized field (an int variable, whatever its name says).
    IntVariable* _stringVariable = nullptr;

    void SetInt(std::span<const std::string> words);
};
