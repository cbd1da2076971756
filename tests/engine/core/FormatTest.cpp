/*
 * Specifies the composite formatter, mostly as tables of format, arguments and expected text. Rows
 * go through Format under the current culture, and the fixture then requires that no error was
 * logged, so a row passes only if it is both right and silent. The invariant culture applies
 * unless a test switches it. Malformed formats have their own table, which checks the exact log
 * line and that the format comes back unchanged. The last test covers FormatTo, which writes into
 * a string the caller keeps.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

#include "tests/support/TestEngine.h"

namespace {

// The malformed-format table leaves expected empty, because there the result is compared with
// format itself.
struct FormatCase {
    const char* format;
    std::vector<Boxed> args;
    const char* expected;
};

// A fresh engine with its log captured, so expected errors are asserted and unexpected ones fail.
class FormatTest : public testing::Test {
protected:
    void ExpectCases(const std::vector<FormatCase>& cases) {
        for (const FormatCase& row : cases) {
            SCOPED_TRACE(row.format);
            EXPECT_EQ(Format(row.format, std::span<const Boxed>(row.args)), row.expected);
        }
        // Checked once after the whole table, so an error logged by any row fails here even if
        // that row's text was right.
        EXPECT_EQ(_log.Messages(LogLevel::Error), std::vector<std::string>{});
    }

    // Must stay declared before the log reference, which is initialised from it.
    TestEngine _engine;
    Log& _log = _engine.Logger();
};

// The number after the letter means different things. D and X pad to that many digits, not
// counting the sign, so -7 with D3 is -007. N, F, E and P take it as decimals, and P multiplies by
// 100 first, so 12 becomes 1,200 %. G takes it as significant digits and turns to an exponent when
// they cannot reach the units: 1234 with G2 is 1.2E+03. A negative integer in X shows its 32-bit
// pattern.
TEST_F(FormatTest, InsertsArgumentsWithStandardNumericFormats) {
    ExpectCases({
        {"{0:N0} coins, {1:00}:{2:00}", {12345, 7, 5}, "12,345 coins, 07:05"},
        {"{0}/{1}", {2, 5}, "2/5"},
        {"{1}{0}{1}", {1, 2}, "212"},
        {"no items", {}, "no items"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234567}, "-1,234,567"},
        {"{0:N0}", {999}, "999"},
        {"{0:N0}", {1000}, "1,000"},
        {"{0:N0}", {0}, "0"},
        {"{0:N0}", {std::numeric_limits<std::int32_t>::min()}, "-2,147,483,648"},
        {"{0:N}", {1234}, "1,234.00"},
        {"{0:n1}", {1234.25f}, "1,234.3"},
        {"{0:N2}", {1234.5f}, "1,234.50"},
        {"{0:N0}", {1234.5f}, "1,235"},
        {"{0:N0}", {-0.4f}, "-0"},
        {"{0:F}", {3}, "3.00"},
        {"{0:F1}", {-5}, "-5.0"},
        {"{0:F2}", {3.14159f}, "3.14"},
        {"{0:F3}", {1e10f}, "10000000000.000"},
        {"{0:D}", {42}, "42"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:D2}", {12345}, "12345"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:G}", {1234}, "1234"},
        {"{0:G2}", {1234}, "1.2E+03"},
        {"{0:G3}", {1234.5f}, "1.23E+03"},
        {"{0:G3}", {0.5f}, "0.5"},
        {"{0:E2}", {1234.5f}, "1.23E+003"},
        {"{0:e}", {0.0f}, "0.000000e+000"},
        {"{0:E1}", {-12}, "-1.2E+001"},
        {"{0:P}", {0.5f}, "50.00 %"},
        {"{0:P1}", {-0.1234f}, "-12.3 %"},
        {"{0:P0}", {12}, "1,200 %"},
    });
}

// A plain {0} of a float is the shortest text that reads back as the same float.
TEST_F(FormatTest, WritesFloatsAsTheirShortestRoundTripText) {
    // 123456789 is not a float; the nearest one is 123456792, and 123456790 is the shortest text
    // that reads back as it. Very large and very small values switch to an exponent: 0.0001 stays
    // plain while 0.00001 is 1E-05. NaN and the infinities ignore any numeric format or pattern.
    ExpectCases({
        {"{0}", {0.5f}, "0.5"},
        {"{0}", {3.0f}, "3"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {-2.25f}, "-2.25"},
        {"{0}", {1.0f / 3.0f}, "0.33333334"},
        {"{0}", {1e10f}, "1E+10"},
        {"{0}", {123456789.0f}, "123456790"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0}", {0.0001f}, "0.0001"},
        {"{0}", {0.00001f}, "1E-05"},
        {"{0}", {std::numeric_limits<float>::max()}, "3.4028235E+38"},
        {"{0}", {std::numeric_limits<float>::denorm_min()}, "1E-45"},
        {"{0}", {0.0f}, "0"},
        {"{0}", {-0.0f}, "-0"},
        {"{0:R}", {0.3f}, "0.3"},
        {"{0}", {std::numeric_limits<float>::quiet_NaN()}, "NaN"},
        {"{0:N2}", {std::numeric_limits<float>::infinity()}, "Infinity"},
        {"{0:0.0}", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
    });
}

// The general format must read back as the same float for any bits, not only for the table.
TEST_F(FormatTest, GeneralFormatOfAnyFloatReadsBackAsTheSameFloat) {
    // A fixed seed makes every run test the same values, so a failure can be repeated. The
    // unsigned arithmetic below wraps at 32 bits by definition.
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1664525u + 1013904223u;
        float value = 0.0f;
        // Copies the bits instead of converting the number, so tiny, huge and negative floats all
        // turn up.
        std::memcpy(&value, &state, sizeof value);
        // NaN never equals itself, so the comparison below could not hold for it.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = Format("{0}", value);
        float back = 0.0f;
        // from_chars accepts only a point as decimal separator, so this relies on the fixture's
        // engine starting in the invariant culture.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // Reaching the end shows that the whole text was read as a number, with no tail left over.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(back, value) << text;
    }
}

// Midpoints round away from zero; a float that only looks like a midpoint is judged by its exact
// value (2.675f is 2.67499995...). Custom patterns see a float rounded to 7 digits first.
TEST_F(FormatTest, RoundsHalfAwayFromZeroOnTheExactValue) {
    // 0.125, 2.5 and 1048576.5 are exact in binary, so they are true midpoints. 2.675f lies just
    // below one, so F2 gives 2.67; the pattern 0.00 first rounds it to 2.675000 and then gives
    // 2.68. The two paths also differ on sign: F2 keeps it in -0.00, while a pattern drops it once
    // the result is zero.
    ExpectCases({
        {"{0:F2}", {0.125f}, "0.13"},
        {"{0:F2}", {-0.125f}, "-0.13"},
        {"{0:F0}", {0.5f}, "1"},
        {"{0:F0}", {2.5f}, "3"},
        {"{0:F0}", {-2.5f}, "-3"},
        {"{0:N0}", {1048576.5f}, "1,048,577"},
        {"{0:F2}", {2.675f}, "2.67"},
        {"{0:F2}", {1.005f}, "1.00"},
        {"{0:F2}", {9.999f}, "10.00"},
        {"{0:F2}", {-0.001f}, "-0.00"},
        {"{0:P0}", {0.125f}, "13 %"},
        {"{0:E0}", {2.5f}, "3E+000"},
        {"{0:G1}", {9.5f}, "1E+01"},
        {"{0:0.00}", {2.675f}, "2.68"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0}", {1048576.5f}, "1048577"},
        {"{0:0.0}", {-0.01f}, "0.0"},
        {"{0:0}", {0.5f}, "1"},
    });
}

TEST_F(FormatTest, FollowsCustomDigitPatterns) {
    // A 0 always prints a digit and a # only a significant one, but places to the right of the
    // first 0 are filled too, so #0# turns 5 into 05. A comma between digit places groups
    // thousands; commas right before the point or at the end of the integer part each divide by
    // 1000, so 0,,.0 turns 1234567 into 1.2. Sections are for positive, negative and zero, and a
    // value that rounds to zero takes the third. An empty negative section falls back to the
    // first, with a minus sign.
    ExpectCases({
        {"{1:00}", {0, 7}, "07"},
        {"{0:00}", {-7}, "-07"},
        {"{0:00}", {12345}, "12345"},
        {"{0:000}", {0}, "000"},
        {"{0:0.00}", {3.14159f}, "3.14"},
        {"{0:0.00}", {2}, "2.00"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {123}, "123"},
        {"{0:#,##0}", {0}, "0"},
        {"{0:#,##0.00}", {-1234.5f}, "-1,234.50"},
        {"{0:0,0}", {1234}, "1,234"},
        {"{0:#,#}", {1234567}, "1,234,567"},
        {"{0:#}", {0}, ""},
        {"{0:#0#}", {5}, "05"},
        {"{0:0.##}", {1.5f}, "1.5"},
        {"{0:0.##}", {2.0f}, "2"},
        {"{0:0.##}", {0.125f}, "0.13"},
        {"{0:#.0}", {0.5f}, ".5"},
        {"{0:0.#0}", {1.0f}, "1.00"},
        {"{0:0,}", {12345}, "12"},
        {"{0:0,,.0}", {1234567}, "1.2"},
        {"{0:0.0,,}", {1234567}, "1234567.0"},
        {"{0:0%}", {0.25f}, "25%"},
        {"{0:###-####}", {1234567}, "123-4567"},
        {"{0:0' pts'}", {12}, "12 pts"},
        {"{0:\"#\"0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:a0b}", {3}, "a3b"},
        {"{0:x0}", {26}, "1a"},
        {"{0:0:00}", {123}, "1:23"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0.0;(0.0);zero}", {-0.01f}, "zero"},
        {"{0:0;;zero}", {-5}, "-5"},
        {"{0:0;(0)}", {0}, "0"},
    });
}

TEST_F(FormatTest, PadsToTheAlignment) {
    // A positive width pads on the left, a negative one on the right, and longer text is never
    // cut. Width counts characters, not bytes: the accented word has five bytes but three
    // characters, so width 4 adds one space.
    ExpectCases({
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,3}]", {12345}, "[12345]"},
        {"[{0,6:N0}]", {1234}, "[ 1,234]"},
        {"[{0 , -4 :00}]", {7}, "[07  ]"},
        {"[{0,4}]", {"\xC3\xA9t\xC3\xA9"}, "[ \xC3\xA9t\xC3\xA9]"},
        {"[{0,0}]", {"ab"}, "[ab]"},
        {"[{0,3}]", {Boxed()}, "[   ]"},
    });
}

TEST_F(FormatTest, ReadsDoubledBracesAsLiteralBraces) {
    // Braces pair up from the left: in {{{0}}} the first two are a literal brace, {0} is the item,
    // and the last two close as a literal.
    ExpectCases({
        {"{{0}}", {1}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        {"a{{b", {}, "a{b"},
    });
}

// Only numbers take a numeric format; vectors and colours apply it to each component.
TEST_F(FormatTest, AppliesFormatsByKind) {
    // Without a format, vector components get two decimals and colour channels three. A format
    // unknown for numbers, such as Q, is ignored on text without an error, whereas on a number it
    // is reported.
    ExpectCases({
        {"{0:N2}", {"abc"}, "abc"},
        {"{0:Q}", {"abc"}, "abc"},
        {"{0:00}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"a{0}b", {Boxed()}, "ab"},
        {"{0:N2}", {Boxed()}, ""},
        {"{0}", {glm::vec3(1.0f, 2.5f, -3.0f)}, "(1.00, 2.50, -3.00)"},
        {"{0:F0}", {glm::vec2(1.0f, 2.5f)}, "(1, 3)"},
        {"{0}", {Color::kRed}, "RGBA(1.000, 0.000, 0.000, 1.000)"},
        {"{0}", {ObjectId{3, 1}}, "Object(3:1)"},
    });
}

TEST_F(FormatTest, UsesTheCurrentCulturesSeparators) {
    // Patterns are still written with the comma for groups and the point for decimals; only the
    // output changes, so #,##0 gives 1.234.567. The comma and space between vector components stay
    // as they are.
    const CultureScope comma(Culture::CommaDecimal());
    ExpectCases({
        {"{0:N2}", {1234.5f}, "1.234,50"},
        {"{0:N0}", {1234567}, "1.234.567"},
        {"{0}", {0.5f}, "0,5"},
        {"{0:F1}", {2}, "2,0"},
        {"{0:0.00}", {3.14159f}, "3,14"},
        {"{0:#,##0}", {1234567}, "1.234.567"},
        {"{0:E1}", {1234.0f}, "1,2E+003"},
        {"{0}", {glm::vec2(0.5f, 1.0f)}, "(0,50, 1,00)"},
    });
    // Still inside the comma scope: ToString on a boxed value does not follow the current culture,
    // unlike Format.
    EXPECT_EQ(Boxed(0.5f).ToString(), "0.5");
}

TEST_F(FormatTest, CultureScopeRestoresThePreviousCulture) {
    {
        const CultureScope comma(Culture::CommaDecimal());
        EXPECT_EQ(CurrentCulture(), Culture::CommaDecimal());
    }
    EXPECT_EQ(CurrentCulture(), Culture::Invariant());
    EXPECT_EQ(Format("{0}", 0.5f), "0.5");
}

TEST_F(FormatTest, EachEngineHasItsOwnCulture) {
    SetCurrentCulture(Culture::CommaDecimal());
    {
        // While this second engine lives, the current culture is its own, which starts as
        // invariant. Once it is gone, the first engine's setting must show again.
        const Engine other;
        EXPECT_EQ(CurrentCulture(), Culture::Invariant());
    }
    EXPECT_EQ(CurrentCulture(), Culture::CommaDecimal());
}

// Every malformed format logs one line naming the problem and the whole format, and the text
// comes out as written.
TEST_F(FormatTest, ReportsMalformedFormatsAndReturnsThemAsWritten) {
    // Character positions count from 1: in "Score: {0" the brace has index 7 and is reported as 8.
    // Argument numbers count from 0, so {2} is out of range with two arguments. D and X need an
    // integer, which is why 1.5 is refused by type and not as an unknown format.
    const std::vector<std::pair<FormatCase, std::string>> cases = {
        {{"Score: {0", {1}, ""}, "Format: '{' at character 8 is not closed in \"Score: {0\""},
        {{"{0,5", {1}, ""}, "Format: '{' at character 1 is not closed in \"{0,5\""},
        {{"{0:N0", {1}, ""}, "Format: '{' at character 1 is not closed in \"{0:N0\""},
        {{"{", {}, ""}, "Format: '{' at character 1 is not closed in \"{\""},
        {{"a}b", {}, ""},
         "Format: '}' at character 2 has no matching '{' (write \"}}\" for a brace) in \"a}b\""},
        {{"{x}", {1}, ""}, "Format: expected an argument number at character 2 in \"{x}\""},
        {{"{}", {1}, ""}, "Format: expected an argument number at character 2 in \"{}\""},
        {{"{ 0}", {1}, ""}, "Format: expected an argument number at character 2 in \"{ 0}\""},
        {{"{0}/{2}", {1, 2}, ""}, "Format: argument {2} is out of range (2 arguments given) in \"{0}/{2}\""},
        {{"{0}", {}, ""}, "Format: argument {0} is out of range (0 arguments given) in \"{0}\""},
        {{"{1}", {7}, ""}, "Format: argument {1} is out of range (1 argument given) in \"{1}\""},
        {{"{0,x}", {1}, ""}, "Format: bad alignment at character 4 in \"{0,x}\""},
        {{"{0,}", {1}, ""}, "Format: bad alignment at character 4 in \"{0,}\""},
        {{"{0,-}", {1}, ""}, "Format: bad alignment at character 4 in \"{0,-}\""},
        {{"{0,10000000}", {1}, ""}, "Format: alignment at character 4 is above 1000000 in \"{0,10000000}\""},
        {{"{0x}", {1}, ""}, "Format: unexpected 'x' at character 3 in \"{0x}\""},
        {{"{0:0{1}}", {1, 2}, ""}, "Format: unexpected '{' at character 5 in \"{0:0{1}}\""},
        {{"{0:Q2}", {5}, ""}, "Format: unknown numeric format \"Q2\" for argument 0 in \"{0:Q2}\""},
        {{"{0:C}", {1.5f}, ""}, "Format: unknown numeric format \"C\" for argument 0 in \"{0:C}\""},
        {{"{0:F100}", {5}, ""}, "Format: unknown numeric format \"F100\" for argument 0 in \"{0:F100}\""},
        {{"{0:D2}", {1.5f}, ""},
         "Format: numeric format \"D2\" does not apply to the Single argument 0 in \"{0:D2}\""},
        {{"{0:X}", {glm::vec2(1.0f)}, ""},
         "Format: numeric format \"X\" does not apply to the Vector2 argument 0 in \"{0:X}\""},
        {{"{0:N0} and {", {1234}, ""}, "Format: '{' at character 12 is not closed in \"{0:N0} and {\""},
    };
    for (const auto& [row, line] : cases) {
        SCOPED_TRACE(row.format);
        // The check below compares the full list of errors, so the previous row's line must go
        // first.
        _log.Clear();
        // The whole format comes back even when earlier items were fine: "{0:N0} and {" does not
        // yield a half-finished "1,234 and".
        EXPECT_EQ(Format(row.format, std::span<const Boxed>(row.args)), row.format);
        EXPECT_EQ(_log.Messages(LogLevel::Error), std::vector<std::string>{line});
    }
}

// FormatTo is the re-format path of texts that change every frame: it replaces the text and
// keeps the buffer.
TEST_F(FormatTest, FormatToReplacesTheTextAndKeepsTheBuffer) {
    std::string text;
    const Boxed first[] = {Boxed(12345), Boxed(7), Boxed(5)};
    FormatTo(text, "{0:N0} coins, {1:00}:{2:00}", first);
    EXPECT_EQ(text, "12,345 coins, 07:05");
    const char* buffer = text.data();
    const Boxed second[] = {Boxed(99), Boxed(10), Boxed(0)};
    // The second text has 15 characters against 19, so it fits the existing capacity. An unchanged
    // data pointer then shows that no new buffer was allocated.
    FormatTo(text, "{0:N0} coins, {1:00}:{2:00}", second);
    EXPECT_EQ(text, "99 coins, 10:00");
    EXPECT_EQ(text.data(), buffer);

    // A malformed format replaces the old text too, so the caller sees the raw format and not the
    // previous frame's value.
    FormatTo(text, "{0", second);
    EXPECT_EQ(text, "{0");
    EXPECT_EQ(_log.Count(LogLevel::Error), 1u);
}

}  // namespace
