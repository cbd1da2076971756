/*
 * Turns a command's words into an integer for a shared variable, which is written only if the
 * joined text parses as a whole.
 */
#include "game/dialogue/YarnCommandSetInt.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

#include "game/dialogue/CommandWords.h"
#include "game/variables/IntVariable.h"

namespace {

// A whole decimal integer within int's range, white space around it allowed.
bool ParseInteger(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // Where long is wider than int, 3000000000 parses without ERANGE and only the explicit bounds
    // refuse it.
    if (end == begin || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    // strtol skips leading white space itself but not trailing. "12 " passes, while "12 3" stops
    // at the 3 and "1.5" at the point, and both are refused.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

void YarnCommandSetInt::SetInt(std::span<const std::string> words) {
    if (_stringVariable == nullptr) {
        return;
    }
    const std::optional<std::string> joined = CommandWords::LogSetting(this, _stringVariable->Name(), words);
    if (!joined) {
        return;
    }
    const std::string& text = *joined;
    int value = 0;
    if (!ParseInteger(text, value)) {
        Log::Warning("set_int: '" + text + "' is not a whole number; " + _stringVariable->Name() + " keeps " +
                         std::to_string(_stringVariable->Value()),
                     this);
        return;
    }
    _stringVariable->SetValue(value);
}

void YarnCommandSetInt::Describe(TypeBuilder<YarnCommandSetInt>& type) {
    type.PACTUM_FIELD(_stringVariable);
}
