#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

// What IntVariable and FloatVariable do with an operation they cannot carry out (scene wiring
// that names no operand variable, an integer division by zero): nothing changes, and the log says
// which variable, which operation and the value it keeps.
inline void LogArithmeticRefused(std::string_view type, std::string_view operation, std::string_view reason,
                                 const std::string& value, const Object& variable) {
    Log::Error(std::string(type) + ": " + std::string(operation) + " on \"" + variable.Name() + "\" " +
                   std::string(reason) + "; the value stays " + value,
               &variable);
}
