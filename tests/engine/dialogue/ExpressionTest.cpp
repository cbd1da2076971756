// Expressions as writers meet them: an inline value {expr} in a line, and the text it shows.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// One row of a table: the expression without its braces, and the result expected for it.
struct ExpressionCase {
    const char* expression;
    const char* shown;  // the line's text, or "ERROR <message>" for a runtime error
};

class ExpressionTest : public testing::Test {
protected:
    // Messages are captured and not echoed, because some rows provoke runtime errors on purpose.
    ExpressionTest() {
        _log.SetCapture(true);
        _log.SetEcho(false);
    }
    // Declared before the scope that refers to it, so the log is built first and destroyed last.
    Log _log;
    Log::Scope _scope{_log};
};

void Check(const ExpressionCase* begin, const ExpressionCase* end, const std::string& setup = "") {
    for (const ExpressionCase* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->expression);
        std::string result = RunScript(Node(setup + "{" + std::string(row->expression) + "}"));
        std::string shown(row->shown);
        // An error row is compared as it stands, because a runtime error closes the transcript
        // without an END.
        std::string expected = shown.rfind("ERROR", 0) == 0 ? shown : "LINE " + shown + "\nEND";
        EXPECT_EQ(result, expected);
    }
}

TEST_F(ExpressionTest, NumbersAndTruthValuesPrintTheWayWritersExpect) {
    // Numbers show at most seven significant digits: 1/3 gives 0.3333333, and 12345678 is rounded
    // to 1.234568E+07. The exponent form starts at 1E+07 for large numbers, and 0.00001 already
    // uses it while 0.0001 does not. Dividing by zero is no error but gives an infinity or NaN.
    const ExpressionCase cases[] = {
        {"2", "2"},
        {"0.5", "0.5"},
        {"1/3", "0.3333333"},
        {"2/3", "0.6666667"},
        {"1234567", "1234567"},
        {"12345678", "1.234568E+07"},
        {"10000000", "1E+07"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-05"},
        {"0 - 0", "0"},
        {"1/0", "Infinity"},
        {"-1/0", "-Infinity"},
        {"0/0", "NaN"},
        {"true", "True"},
        {"false", "False"},
        {"null", "null"},
        {"$unset", "null"},
        {"\"text\"", "text"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, OperatorsFollowPrecedenceAndGroupLeftToRight) {
    // The remainder takes the sign of the left operand, so -7 % 3 is -1 and 7 % -3 is 1. Unary
    // minus does not convert its operand: the text "5" and an unset variable both give NaN,
    // although an unset variable counts as 0 in an addition.
    const ExpressionCase cases[] = {
        {"2 + 3 * 4", "14"},
        {"(2 + 3) * 4", "20"},
        {"10 - 2 - 3", "5"},
        {"12 / 2 / 3", "2"},
        {"5 * 2 - 2 * -1", "12"},
        // and, or and xor share one level: (true or false) and false.
        {"true or false and false", "False"},
        {"false and false or true", "True"},
        {"true xor true", "False"},
        {"true ^ false", "True"},
        // not binds tighter than ==: (!true) == false.
        {"!true == false", "True"},
        {"not false", "True"},
        {"-$unset", "NaN"},
        {"-\"5\"", "NaN"},
        {"-7 % 3", "-1"},
        {"7 % -3", "1"},
        {"7.5 % 2", "1.5"},
        {"3 gt 2 and 1 lt 2 and 2 lte 2 and 2 gte 2", "True"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, AdditionJoinsTextAndAddsEverythingElse) {
    const ExpressionCase cases[] = {
        {"1 + 1 + \"hi\"", "2hi"},
        {"\"hi\" + 1 + 1", "hi11"},
        {"\"a\" + $unset", "anull"},
        {"\"is \" + true", "is True"},
        {"$unset + 1", "1"},
        {"true + true", "2"},
        {"null + null", "0"},
        {"true + null", "ERROR Test.yarn:3: cannot use '+' on a truth value and null"},
        {"\"5\" - 1", "ERROR Test.yarn:3: cannot use '-' on a text and a number"},
        {"true * 2", "ERROR Test.yarn:3: cannot use '*' on a truth value and a number"},
        {"null / 2", "0"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, EqualityIsDecidedByTheLeftOperand) {
    // The right operand is converted to the kind of the left one, so swapping the sides can change
    // the answer. 1 == "1.0" reads the text as a number and holds, while "1.0" == 1 compares "1.0"
    // with "1" and does not. In the same way 2 == true compares 2 with 1, but true == 2 takes 2 as
    // true. A truth value becomes "True" as text, which is why "true" == true fails.
    const ExpressionCase cases[] = {
        {"1 == \"1\"", "True"},       {"1 == \"1.0\"", "True"},     {"\"1\" == 1", "True"},
        {"\"1.0\" == 1", "False"},    {"1 == true", "True"},        {"2 == true", "False"},
        {"true == 2", "True"},        {"false == \"\"", "True"},    {"\"true\" == true", "False"},
        {"\"True\" == true", "True"}, {"0 == null", "True"},        {"null == 0", "True"},
        {"null == false", "True"},    {"null == \"\"", "True"},     {"null == \"abc\"", "True"},
        {"\"hi\" == null", "False"},  {"\"hi\" != \"HI\"", "True"}, {"$unset is 0", "True"},
        {"$unset eq false", "True"},  {"$unset neq 1", "True"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, DifferentKindsOrderByTheirTexts) {
    // 10 > "9" compares the texts "10" and "9", and "1" sorts before "9", so it is False. An unset
    // variable compares as "null", which sorts after "5". Two numbers compare as numbers, with NaN
    // below -1000.
    const ExpressionCase cases[] = {
        {"10 > 9", "True"},        {"10 > \"9\"", "False"},
        {"$unset > 5", "True"},    {"\"apple\" < \"Banana\"", "True"},
        {"\"a\" < \"A\"", "True"}, {"false < true", "True"},
        {"0/0 < -1000", "True"},   {"null >= null", "True"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, TextsOrderByLettersThenAccentsThenCase) {
    // An accent or case difference counts only when the letters tie: "Émile" comes before "emilie"
    // because e sorts before i at the fifth letter. When letters tie, the first accent difference
    // decides, so "coté" precedes "côte" at the second letter. The sharp s counts as "ss" and
    // follows it only on a tie, which places "straße" between "strasse" and "strasset".
    const ExpressionCase cases[] = {
        // Accented letters sort beside their base letter, not after every ASCII letter.
        {"\"\u00e9t\u00e9\" < \"f\u00eate\"", "True"},
        {"\"\u00c4rger\" < \"Bach\"", "True"},
        {"\"\u00fcber\" < \"Zebra\"", "True"},
        {"\"\u0141\u00f3d\u017a\" < \"Madrid\"", "True"},
        // Accents decide only between otherwise equal words, plain letters first, then case.
        {"\"cote\" < \"cot\u00e9\"", "True"},
        {"\"cot\u00e9\" < \"c\u00f4te\"", "True"},
        {"\"Zoe\" < \"Zo\u00eb\"", "True"},
        {"\"\u00e9\" < \"\u00c9\"", "True"},
        {"\"\u00c9mile\" < \"emilie\"", "True"},
        {"\"stra\u00dfe\" > \"strasse\" and \"stra\u00dfe\" < \"strasset\"", "True"},
        // Signs before digits before letters; other scripts after Latin, without case.
        {"\"{\" < \"0\" and \"9\" < \"a\"", "True"},
        {"\"z\" < \"\u03a9\" and \"\u03b1\" < \"\u0392\"", "True"},
        {"\"\u0430\" < \"\u0411\" and \"\u0411\" < \"\u0431a\"", "True"},
        {"\"same\" <= \"same\" and \"same\" >= \"same\"", "True"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionTest, VariablesAreReadAndWrittenWithEveryAssignment) {
    const ExpressionCase cases[] = {
        {"$x", "7"},
        {"-$x", "-7"},
        {"$y", "3"},
        {"$t", "ab"},
    };
    // The setup uses both spellings of assignment, "to" and "=", and the combined forms: $x is 10
    // - 3 = 7, $y is 1 + 2 = 3, and $t joins "a" and "b".
    Check(std::begin(cases), std::end(cases),
          "<<set $x to 10>>\n<<set $x -= 3>>\n<<set $y = 1>>\n<<set $y += 2>>\n<<set $t to \"a\">>\n"
          "<<set $t += \"b\">>\n");
}

}  // namespace
