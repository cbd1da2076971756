#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/dialogue/Program.h"

namespace Yarn {

// The plural category ("one", "two", "few", "other"...) of a number in English: cardinal
// (1 apple, 2 apples) or ordinal (1st, 2nd, 3rd, 4th, 11th, 21st).
std::string_view PluralCategory(float number, bool ordinal);

// Appends the template's text with its inline values and format functions filled in. Returns
// false with a sentence in `error` when [plural] or [ordinal] is given something that is not a
// number.
bool RenderText(const TextTemplate& text, std::span<const Value> values, std::string& out,
                std::string& error);

}  // namespace Yarn
