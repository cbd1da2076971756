#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Culture;

// Number to text with the numeric format strings of the game's texts. Used by Format and by
// Boxed::ToString; game code formats through Format.
//
// Standard formats are one letter and an optional precision of up to two digits, the letter in
// either case:
//   N  digits grouped in threes, `precision` decimals (default 2): 1234.5 "N0" -> "1,235"
//   F  fixed, `precision` decimals (default 2), no grouping
//   D  integers only: at least `precision` digits, zero-padded: 7 "D3" -> "007"
//   X  integers only: hexadecimal (two's complement), at least `precision` digits; "x" lower-case
//   G  general: `precision` significant digits; with no precision an integer's digits, or a float's
//      shortest text that reads back as the same float ("0.1", "3", "1E+10"); scientific (with
//      an "E+dd" exponent) when the exponent is -5 or below, or not below the precision
//   R  the same as G with no precision
//   E  scientific, `precision` decimals (default 6), exponent "E+ddd": 1234.5 "E2" -> "1.23E+003"
//   P  times 100, `precision` decimals (default 2), then " %": 0.5 "P0" -> "50 %"
// Anything else is a custom pattern: `0` a digit that always shows, `#` a digit that shows only
// when significant, `.` the decimal point, `,` between digits groups the integer part in threes
// and right before the point (or the pattern's end) divides by 1000, `%` multiplies by 100 and
// shows the sign, 'quoted' or "quoted" text and \x are literal, `;` separates the sections for
// positive, negative and zero values (a negative section brings its own sign). Every other
// character is literal. Exponents in custom patterns ("0.0E+0") are not supported.
//
// Rounding: half away from zero on the exact value (0.125f "F2" -> "0.13", 2.5f "F0" -> "3",
// 0.1f is really 0.100000001 so it never sits on a midpoint). Custom patterns first round a float
// to 7 significant digits, as the platform's formatter does, so 2.675f "0.00" -> "2.68" while
// 2.675f "F2" -> "2.67" (2.675f is really 2.67499995).
//
// A negative float that rounds to zero keeps its sign in standard formats (-0.001f "F2" ->
// "-0.00", -0.0f "G" -> "-0"), but not in custom patterns. NaN and the infinities are "NaN",
// "Infinity" and "-Infinity" whatever the format.
enum class NumberFormatResult {
    Ok,
    UnknownFormat,  // a standard format letter this formatter does not know, or precision > 99
    NotForFloat,    // D or X applied to a float
};

// Appends `value` formatted with `format` (empty = "G") in `culture`. On an error nothing is
// appended. Allocates only when `out` has to grow.
NumberFormatResult AppendNumber(std::string& out, std::int32_t value, std::string_view format,
                                const Culture& culture);
NumberFormatResult AppendNumber(std::string& out, float value, std::string_view format,
                                const Culture& culture);
