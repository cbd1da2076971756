#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The texts that scene events pass to animator operations: "Speed,1.5" or "Speed;1.5", a
// parameter name and a value.

// The pieces of `text` between its commas and semicolons (at least one, possibly empty).
std::vector<std::string_view> SplitParameterText(std::string_view text);

// A number written with a decimal point (not the device's separator: commas split the text, so a
// comma decimal could never be written), with optional surrounding blanks, sign and exponent,
// narrowed to a float. None when the text is not such a number or is out of float range.
std::optional<float> ParseParameterFloat(std::string_view text);
// A whole number in 32 bits, with optional surrounding blanks and sign.
std::optional<int> ParseParameterInt(std::string_view text);
// "true" or "false" in any letter case, with optional surrounding blanks.
std::optional<bool> ParseParameterBool(std::string_view text);
