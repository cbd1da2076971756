/*
 * Formats 32-bit integers and floats as text, following a format string that is either one letter
 * with an optional precision or a custom pattern of placeholders. Values are generally turned into
 * a Decimal, rounded in place to the places the format shows, and then written with the culture's
 * separators. Rounding has to come before the sign and the digits, since it can carry into a new
 * leading digit or leave zero. Common integer formats skip the Decimal and write their digits
 * directly. Output is appended to the caller's string, and a refused format leaves that string
 * unchanged.
 */
#include "engine/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Culture.h"

namespace {

// A number as decimal digits: value = 0.d0 d1 d2 ... * 10^scale, without leading or trailing
// zeros (zero has no digits). Large enough for the exact expansion of any float.
struct Decimal {
    // The smallest float, 2^-149, has 149 decimals, but its leading zeros are not stored, which
    // leaves 105 digits.
    static constexpr int kCapacity = 200;
    char digits[kCapacity];
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool isFloat = false;

    // Places outside the stored digits read as '0' on both sides, so callers get leading and
    // trailing padding without bounds checks of their own.
    char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

constexpr int kFloatCustomPrecision = 7;
// Lower bound for the digit limit of a shortest float: 1e8f still prints as 100000000, while 1e9f
// has ten integer digits and becomes 1E+09.
constexpr int kFloatShortestMinDigits = 9;

// Reads the digits of a plain decimal text such as "000123.4500" (or the mantissa "1.25" of a
// scientific text, whose caller then sets the scale from the exponent).
void ReadDigits(Decimal& d, const char* first, const char* last) {
    d.count = 0;
    int pointAt = -1;
    int leadingZeros = 0;
    bool seenNonZero = false;
    int position = 0;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') {
            // The point's position is counted in digits, not characters, because the point itself
            // does not advance `position`.
            pointAt = position;
            continue;
        }
        if (!seenNonZero && *p == '0') {
            ++leadingZeros;
        } else {
            seenNonZero = true;
            d.digits[d.count++] = *p;
        }
        ++position;
    }
    if (pointAt < 0) {
        pointAt = position;
    }
    // Trailing zeros are dropped because other code takes a `count` beyond the integer digits as
    // proof that decimals remain.
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    // "000123.4500" has its point at 6 and three leading zeros, giving digits 12345 and scale 3.
    // "0.05" has its point at 1 and two leading zeros, giving digit 5 and scale -1.
    d.scale = d.count == 0 ? 0 : pointAt - leadingZeros;
}

void FromInt(Decimal& d, std::int32_t value) {
    d.negative = value < 0;
    d.isFloat = false;
    // Negating as unsigned also covers the lowest integer, whose magnitude 2147483648 does not fit
    // in a signed 32-bit value.
    std::uint32_t magnitude =
        d.negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    ReadDigits(d, text, result.ptr);
}

// The exact decimal value of a finite float: a float is m * 2^e, so it has exactly -e decimals
// when e < 0 (with m odd), and asking for that many gives every digit without rounding.
void FromFloatExact(Decimal& d, float value) {
    d.negative = std::signbit(value);
    d.isFloat = true;
    const float magnitude = std::fabs(value);
    int exponent = 0;
    const float mantissa = std::frexp(magnitude, &exponent);
    // frexp returns a mantissa in [0.5, 1) and a float has 24 significant bits, so scaling by 2^24
    // gives a whole number. For 0.375 that is 3 * 2^22 with exponent -25; stripping the 22 zero
    // bits leaves 3 * 2^-3, hence three decimals.
    auto bits = static_cast<std::uint32_t>(std::ldexp(mantissa, 24));
    exponent -= 24;
    while (bits != 0 && (bits & 1u) == 0) {
        bits >>= 1;
        ++exponent;
    }
    const int decimals = exponent < 0 ? -exponent : 0;
    // The longest text is "0." followed by 149 decimals; the largest floats have only 39 integer
    // digits.
    char text[256];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, decimals);
    ReadDigits(d, text, result.ptr);
}

// The fewest digits that read back as the same float.
void FromFloatShortest(Decimal& d, float value) {
    d.negative = std::signbit(value);
    d.isFloat = true;
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    const char* e = text;
    while (e != result.ptr && *e != 'e') {
        ++e;
    }
    ReadDigits(d, text, e);
    if (d.count > 0 && e != result.ptr) {
        const char* exponentText = e + 1;
        // from_chars accepts a minus sign but not a plus, so the plus has to be skipped by hand.
        if (exponentText != result.ptr && *exponentText == '+') {
            ++exponentText;
        }
        int exponent = 0;
        std::from_chars(exponentText, result.ptr, exponent);
        // The mantissa has one digit before its point, whereas Decimal puts the point before the
        // first digit. 1500 is "1.5e+03", so the digits are 15 and the scale is 4.
        d.scale = exponent + 1;
    }
}

// Keeps the first `keep` digits, rounding half away from zero. Zero loses its sign unless it
// came from a float.
void Round(Decimal& d, int keep) {
    // `keep` can be negative when the value lies far below the last shown place, and larger than
    // `count` when there is nothing to cut.
    int i = keep < d.count ? keep : d.count;
    if (i < 0) {
        i = 0;
    }
    // The first dropped digit alone decides, as halves go away from zero. A negative `keep` fails
    // the `i == keep` test and gives zero: 0.09 with no decimals has keep -1 and must not round
    // up.
    if (i == keep && i < d.count && d.digits[i] >= '5') {
        // Nines that would carry are cut off instead of being turned into zeros, which keeps the
        // digits free of trailing zeros.
        while (i > 0 && d.digits[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            // Every kept digit was a 9, or none was kept. 995 kept to two digits becomes the
            // single digit 1 with the scale raised by one, which is 1000.
            d.digits[0] = '1';
            i = 1;
            ++d.scale;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0') {
            --i;
        }
    }
    d.count = i;
    if (d.count == 0) {
        // Zero must have scale 0, or the integer part would be written as several zeros.
        d.scale = 0;
        if (!d.isFloat) {
            d.negative = false;
        }
    }
}

void AppendGroupedInteger(std::string& out, const Decimal& d, std::string_view group) {
    // A value below one has no integer digits but still shows a single 0.
    if (d.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < d.scale; ++i) {
        out += d.DigitAt(i);
        // Counting the digits still to come places the separators from the right: 1234567 gets one
        // after the 1 and one after the 4.
        const int left = d.scale - 1 - i;
        if (!group.empty() && left > 0 && left % 3 == 0) {
            out += group;
        }
    }
}

void AppendFixed(std::string& out, const Decimal& d, int decimals, const Culture& culture, bool grouped) {
    AppendGroupedInteger(out, d, grouped ? std::string_view(culture.groupSeparator) : std::string_view());
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int i = 0; i < decimals; ++i) {
            // With a negative scale the first indexes are negative and read as '0', so 0.05 (digit
            // 5, scale -1) yields the decimals 0 and 5.
            out += d.DigitAt(d.scale + i);
        }
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char text[8];
    const auto result = std::to_chars(text, text + sizeof text, std::abs(exponent));
    for (auto width = static_cast<int>(result.ptr - text); width < minDigits; ++width) {
        out += '0';
    }
    out.append(text, result.ptr);
}

void AppendScientific(std::string& out, const Decimal& d, int decimals, char letter, int minExponentDigits,
                      const Culture& culture) {
    out += d.DigitAt(0);
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) {
            out += d.DigitAt(i);
        }
    }
    // The first digit stands before the point here but after it in Decimal, hence one less than
    // the scale. Zero has no meaningful scale and gets exponent 0.
    AppendExponent(out, d.count == 0 ? 0 : d.scale - 1, letter, minExponentDigits);
}

void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char letter, const Culture& culture) {
    // Plain notation reaches down to 0.0001, whose scale is -3; 0.00001 has scale -4 and becomes
    // 1E-05.
    if (d.count != 0 && (d.scale > maxDigits || d.scale < -3)) {
        // One digit goes before the point, so `count - 1` decimals write the stored digits
        // exactly, with no padding.
        AppendScientific(out, d, d.count - 1, letter, 2, culture);
        return;
    }
    AppendGroupedInteger(out, d, {});
    const int integerDigits = d.scale > 0 ? d.scale : 0;
    if (d.count > integerDigits) {
        out += culture.decimalSeparator;
        // Starting at a negative scale writes the zeros between the point and the first stored
        // digit: 0.05 starts at index -1.
        for (int i = d.scale < 0 ? d.scale : integerDigits; i < d.count; ++i) {
            out += d.DigitAt(i);
        }
    }
}

// A standard format: one letter and up to two digits of precision (-1 when absent).
struct Standard {
    char letter = 0;
    int precision = -1;
};

// True for a standard format ("N0", "x8", "G"); false for a custom pattern. Sets `tooLong` for a
// letter followed by more than two digits, which is a standard format the formatter refuses.
bool ParseStandard(std::string_view format, Standard& standard, bool& tooLong) {
    tooLong = false;
    // An empty format means G without a precision, so it never reaches the custom pattern code.
    if (format.empty()) {
        standard = Standard{'G', -1};
        return true;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    int precision = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            // A letter followed by something other than digits is a custom pattern. A letter on
            // its own is still a standard format, so an unknown one is refused and not copied as
            // text.
            return false;
        }
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
        // Index 3 is the third digit. The scan goes on, since a later character that is no digit
        // still makes the whole format a custom pattern.
        if (i > 2) {
            tooLong = true;
        }
    }
    standard = Standard{letter, precision};
    return true;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative) {
        out += '-';
    }
}

NumberFormatResult AppendStandard(std::string& out, Decimal& d, Standard standard, const Culture& culture) {
    const int precision = standard.precision;
    switch (Upper(standard.letter)) {
        case 'N':
        case 'F': {
            const int decimals = precision < 0 ? 2 : precision;
            // The scale is the number of integer digits, so adding the decimals gives the digits
            // to keep: 1234.567 with one decimal keeps 4 + 1 and becomes 1234.6.
            Round(d, d.scale + decimals);
            AppendSign(out, d);
            AppendFixed(out, d, decimals, culture, Upper(standard.letter) == 'N');
            return NumberFormatResult::Ok;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            // Moving the scale by two multiplies by 100 without touching the digits. Zero is left
            // out because its scale must stay 0. As an example, 0.125 with P0 becomes 12.5 and
            // rounds to "13 %".
            if (d.count > 0) {
                d.scale += 2;
            }
            Round(d, d.scale + decimals);
            AppendSign(out, d);
            AppendFixed(out, d, decimals, culture, true);
            out += " %";
            return NumberFormatResult::Ok;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            // One more than the decimals, for the digit before the point.
            Round(d, decimals + 1);
            AppendSign(out, d);
            AppendScientific(out, d, decimals, standard.letter == 'e' ? 'e' : 'E', 3, culture);
            return NumberFormatResult::Ok;
        }
        case 'G':
        case 'R': {
            const char letter = standard.letter == 'g' ? 'e' : 'E';
            // G0 counts as G without a precision, and R ignores its precision.
            const bool shortest = precision <= 0 || Upper(standard.letter) == 'R';
            int maxDigits = 0;
            if (shortest) {
                // A 32-bit integer has at most ten digits, so without a precision it never turns
                // to scientific notation. For floats the limit grows with the digit count.
                maxDigits =
                    d.isFloat ? (d.count > kFloatShortestMinDigits ? d.count : kFloatShortestMinDigits) : 10;
            } else {
                maxDigits = precision;
                // The precision serves as both digit count and notation limit: 12345 with G3 is
                // rounded to 123 and, having five integer digits, printed as 1.23E+04.
                Round(d, precision);
            }
            AppendSign(out, d);
            AppendGeneral(out, d, maxDigits, letter, culture);
            return NumberFormatResult::Ok;
        }
        default:
            return NumberFormatResult::UnknownFormat;
    }
}

NumberFormatResult AppendIntegerOnly(std::string& out, std::int32_t value, Standard standard) {
    const int minDigits = standard.precision < 0 ? 1 : standard.precision;
    char text[16];
    const bool hex = Upper(standard.letter) == 'X';
    // Hex shows the two's complement bits and never a sign: -1 with X is FFFFFFFF.
    const bool negative = !hex && value < 0;
    std::to_chars_result result{};
    if (hex) {
        result = std::to_chars(text, text + sizeof text, static_cast<std::uint32_t>(value), 16);
        // to_chars writes lowercase hex digits, so only the capital letter needs a conversion.
        if (standard.letter == 'X') {
            for (char* p = text; p != result.ptr; ++p) {
                *p = Upper(*p);
            }
        }
    } else {
        const std::uint32_t magnitude =
            negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        result = std::to_chars(text, text + sizeof text, magnitude);
    }
    if (negative) {
        out += '-';
    }
    // The width counts digits and not the sign, so -5 with D3 is -005.
    for (auto width = static_cast<int>(result.ptr - text); width < minDigits; ++width) {
        out += '0';
    }
    out.append(text, result.ptr);
    return NumberFormatResult::Ok;
}

// Where the number goes in one section of a custom pattern, counted in digit placeholders.
struct Layout {
    // "#,##0.00" reads as six placeholders, four of them before the point, with the first 0 at
    // index 3, `afterLastZero` 6 and grouping on.
    int digitCount = 0;       // every 0 and #
    int decimalPos = -1;      // placeholders before the point
    int firstZero = 1 << 30;  // index of the first 0: integer places from there on always show
    int afterLastZero = 0;    // index after the last 0: decimals up to there always show
    int scaleAdjust = 0;      // powers of ten from % and from commas before the point
    bool grouped = false;
};

// Calls `visit(c)` for every pattern character outside quotes and escapes, and
// `literal(first, last)` for quoted and escaped text. Stops when `visit` returns false.
template <class Visit, class Literal>
void WalkPattern(std::string_view pattern, Visit visit, Literal literal) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < pattern.size()) {
                literal(pattern.substr(i + 1, 1));
                ++i;
            }
        } else if (!visit(c, i)) {
            return;
        }
    }
}

// Section `index` (0 positive, 1 negative, 2 zero) of a pattern; section 0 when that section is
// missing or empty.
std::string_view FindSection(std::string_view pattern, int index) {
    std::string_view sections[3];
    int count = 0;
    std::size_t start = 0;
    WalkPattern(
        pattern,
        [&](char c, std::size_t i) {
            // Quoted or escaped semicolons go to the literal callback, so they do not split the
            // pattern.
            if (c == ';') {
                sections[count++] = pattern.substr(start, i - start);
                start = i + 1;
            }
            // The walk stops at the third semicolon, so whatever follows the third section is
            // ignored.
            return count < 3;
        },
        [](std::string_view) {});
    if (count < 3) {
        sections[count++] = pattern.substr(start);
    }
    // The result is a view into `pattern`; AppendCustom compares its address to learn which
    // section was chosen.
    return index < count && !sections[index].empty() ? sections[index] : sections[0];
}

Layout ReadLayout(std::string_view section) {
    Layout layout;
    int commaAt = -1;
    int commaCount = 0;
    WalkPattern(
        section,
        [&](char c, std::size_t) {
            switch (c) {
                case '#':
                    ++layout.digitCount;
                    break;
                case '0':
                    if (layout.firstZero == 1 << 30) {
                        layout.firstZero = layout.digitCount;
                    }
                    ++layout.digitCount;
                    layout.afterLastZero = layout.digitCount;
                    break;
                case '.':
                    if (layout.decimalPos < 0) {
                        layout.decimalPos = layout.digitCount;
                    }
                    break;
                case ',':
                    // Commas before the first digit placeholder or after the point have no effect.
                    if (layout.digitCount > 0 && layout.decimalPos < 0) {
                        if (commaAt >= 0) {
                            // Commas with no placeholder between them form one run, and its length
                            // matters if the run ends up right before the point.
                            if (commaAt == layout.digitCount) {
                                ++commaCount;
                                break;
                            }
                            // A new comma further on proves that the earlier run stood between
                            // digits, which means grouping.
                            layout.grouped = true;
                        }
                        commaAt = layout.digitCount;
                        commaCount = 1;
                    }
                    break;
                case '%':
                    layout.scaleAdjust += 2;
                    break;
                default:
                    break;
            }
            return true;
        },
        [](std::string_view) {});
    if (layout.decimalPos < 0) {
        layout.decimalPos = layout.digitCount;
    }
    if (commaAt >= 0) {
        // A run right before the point divides by 1000 per comma: "0,," has scale adjustment -6
        // and shows 12345678 as 12. A last run anywhere else means grouping.
        if (commaAt == layout.decimalPos) {
            layout.scaleAdjust -= commaCount * 3;
        } else {
            layout.grouped = true;
        }
    }
    return layout;
}

void AppendCustom(std::string& out, Decimal& d, std::string_view format, const Culture& culture) {
    std::string_view section = FindSection(format, d.count == 0 ? 2 : d.negative ? 1 : 0);
    Layout layout = ReadLayout(section);
    if (d.count > 0) {
        d.scale += layout.scaleAdjust;
        // The placeholders after the point are the decimals to keep. The scale has to be adjusted
        // first, so that a percent sign or scaling commas count in the rounding.
        Round(d, d.scale + layout.digitCount - layout.decimalPos);
        // A value that rounds to nothing moves to the zero section: 0.2 with "0;-0;zero" prints
        // "zero".
        if (d.count == 0) {
            const std::string_view zeroSection = FindSection(format, 2);
            if (zeroSection.data() != section.data() || zeroSection.size() != section.size()) {
                section = zeroSection;
                layout = ReadLayout(section);
            }
        }
    }
    // The minus sign is added only when the first section is in use; a negative section brings its
    // own marks, so -5 with "0;(0)" is (5). The sign precedes any literal text, and a value shown
    // as zero gets none.
    if (d.negative && d.count > 0 && section.data() == format.data()) {
        out += '-';
    }

    const int integerPlaces = layout.decimalPos;
    const int integerDigits = d.scale > 0 ? d.scale : 0;
    const int forcedDecimals = layout.afterLastZero - layout.decimalPos;
    // The point disappears when no decimal follows it: 2 with "0.##" is 2, while "0.0#" gives 2.0.
    const bool showPoint = forcedDecimals > 0 || d.count > integerDigits;
    auto appendIntegerDigit = [&](int place) {  // place: 1 for units, 2 for tens...
        // Places above the number's own digits give a negative index and read as '0', and padding
        // is grouped too: 5 with "0,000" is 0,005.
        out += d.DigitAt(d.scale - place);
        if (layout.grouped && place > 1 && (place - 1) % 3 == 0) {
            out += culture.groupSeparator;
        }
    };
    int placeholder = 0;
    bool pointDone = false;
    WalkPattern(
        section,
        [&](char c, std::size_t) {
            switch (c) {
                case '#':
                case '0':
                    if (placeholder < integerPlaces) {
                        const int place = integerPlaces - placeholder;
                        if (placeholder == 0) {
                            // Digits that exceed the placeholders all go out at the first one, so
                            // 12345 with "0-00" is 123-45.
                            for (int extra = integerDigits; extra > integerPlaces; --extra) {
                                appendIntegerDigit(extra);
                            }
                        }
                        // A # to the left of the first 0 stays silent when the number has no digit
                        // there, so 5 with "#00" is 05.
                        if (place <= integerDigits || placeholder >= layout.firstZero) {
                            appendIntegerDigit(place);
                        }
                    } else {
                        const int decimal = placeholder - integerPlaces + 1;
                        // A decimal is written if a 0 stands at or after its place, or while
                        // stored digits remain.
                        if (decimal <= forcedDecimals || d.scale + decimal - 1 < d.count) {
                            out += d.DigitAt(d.scale + decimal - 1);
                        }
                    }
                    ++placeholder;
                    break;
                case '.':
                    if (!pointDone && showPoint) {
                        out += culture.decimalSeparator;
                    }
                    // Only the first point counts, as in ReadLayout; later ones are swallowed.
                    pointDone = true;
                    break;
                // Commas are never copied, since ReadLayout has already turned them into grouping
                // or scaling.
                case ',':
                    break;
                default:
                    out += c;
                    break;
            }
            return true;
        },
        [&](std::string_view text) { out += text; });
}

// "00", "000": the most common custom pattern, which for an integer is the same as D2, D3.
bool IsZeroPattern(std::string_view format) {
    for (const char c : format) {
        if (c != '0') {
            return false;
        }
    }
    // 99 is the largest precision a standard format can carry; longer runs of zeros take the
    // general pattern path.
    return format.size() <= 99;
}

// N and F of an integer: no rounding is ever needed, so the digits go straight out, in runs.
void AppendIntegerFixed(std::string& out, std::int32_t value, int decimals, std::string_view group,
                        const Culture& culture) {
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char text[16];
    const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    if (value < 0) {
        out += '-';
    }
    const auto length = static_cast<std::size_t>(end - text);
    if (group.empty()) {
        out.append(text, length);
    } else {
        // The first run takes one to three digits so that the rest divides evenly by three:
        // 1234567 splits into 1, 234 and 567.
        std::size_t run = length % 3 == 0 ? 3 : length % 3;
        out.append(text, run);
        for (const char* p = text + run; p != end; p += 3) {
            out += group;
            out.append(p, 3);
        }
    }
    if (decimals > 0) {
        out += culture.decimalSeparator;
        out.append(static_cast<std::size_t>(decimals), '0');
    }
}

}  // namespace

NumberFormatResult AppendNumber(std::string& out, std::int32_t value, std::string_view format,
                                const Culture& culture) {
    Standard standard;
    bool tooLong = false;
    Decimal d;
    if (!ParseStandard(format, standard, tooLong)) {
        if (IsZeroPattern(format)) {
            return AppendIntegerOnly(out, value, Standard{'D', static_cast<int>(format.size())});
        }
        FromInt(d, value);
        AppendCustom(out, d, format, culture);
        return NumberFormatResult::Ok;
    }
    if (tooLong) {
        return NumberFormatResult::UnknownFormat;
    }
    switch (Upper(standard.letter)) {
        case 'D':
        case 'X':
            return AppendIntegerOnly(out, value, standard);
        case 'N':
        case 'F':
            AppendIntegerFixed(
                out, value, standard.precision < 0 ? 2 : standard.precision,
                Upper(standard.letter) == 'N' ? std::string_view(culture.groupSeparator) : std::string_view(),
                culture);
            return NumberFormatResult::Ok;
        // Other letters go through Decimal, and AppendStandard refuses those it does not know
        // before writing anything.
        default:
            FromInt(d, value);
            return AppendStandard(out, d, standard, culture);
    }
}

NumberFormatResult AppendNumber(std::string& out, float value, std::string_view format,
                                const Culture& culture) {
    Standard standard;
    bool tooLong = false;
    const bool isStandard = ParseStandard(format, standard, tooLong);
    if (isStandard && tooLong) {
        return NumberFormatResult::UnknownFormat;
    }
    if (isStandard && (Upper(standard.letter) == 'D' || Upper(standard.letter) == 'X')) {
        return NumberFormatResult::NotForFloat;
    }
    // The letter is checked before the special values below, so a bad format is reported even for
    // NaN or infinity.
    if (isStandard) {
        switch (Upper(standard.letter)) {
            case 'N':
            case 'F':
            case 'P':
            case 'E':
            case 'G':
            case 'R':
                break;
            default:
                return NumberFormatResult::UnknownFormat;
        }
    }
    // NaN and infinity have no decimal digits, so they must leave before the conversion; their
    // text is the same for each accepted format, custom patterns included.
    if (std::isnan(value)) {
        out += "NaN";
        return NumberFormatResult::Ok;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return NumberFormatResult::Ok;
    }
    Decimal d;
    if (!isStandard) {
        FromFloatExact(d, value);
        // Cutting to seven digits first hides the binary tail: 0.1f is really 0.10000000149...,
        // yet "0.##########" prints 0.1.
        Round(d, kFloatCustomPrecision);
        AppendCustom(out, d, format, culture);
        return NumberFormatResult::Ok;
    }
    // This must match the `shortest` test in AppendStandard, which prints the digits it is given
    // without rounding; exact digits would then appear in full.
    const bool shortest =
        (Upper(standard.letter) == 'G' && standard.precision <= 0) || Upper(standard.letter) == 'R';
    if (shortest) {
        FromFloatShortest(d, value);
    } else {
        // A requested precision is rounded from the exact value, so 0.1f with F10 is 0.1000000015.
        FromFloatExact(d, value);
    }
    return AppendStandard(out, d, standard, culture);
}
