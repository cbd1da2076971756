/*
 * Checks references whose value is computed instead of stored: booleans from comparisons or
 * combined conditions, floats from nested arithmetic, and strings from a format. Tables cover the
 * results for ordinary and odd operands, including missing and unknown ones. Other tests attach a
 * recorder, change a source variable and compare the old and new pairs raised, which must appear
 * only when the computed result differs. The engine's error list is checked as well, since some
 * inputs must log a reason and others must stay silent.
 */
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "game/variables/BoolReference.h"
#include "game/variables/ColorVariable.h"
#include "game/variables/FloatReference.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringReference.h"
#include "game/variables/StringVariable.h"

#include "tests/support/TestEngine.h"

namespace {

using Mode = BoolReferenceBase::Mode;
using Comparator = BoolReferenceBase::Comparator;
using OperandType = BoolReferenceBase::OperandType;
using Op = FloatReferenceBase::MathOperation;

// Attaches a recorder to the reference and returns the growing list of old and new pairs. Handlers
// already on the reference stay in front of it, an order the nested reformat test depends on.
// Changes made before the call are not recorded.
template <class R>
auto Listen(R& reference) {
    using T = typename R::ValueType;
    // Shared between the caller and the handler, so the handler can still write to it if it
    // outlives the caller's copy.
    auto changes = std::make_shared<std::vector<std::pair<T, T>>>();
    auto list = reference.EventValueChanged();
    list += [changes](Param<T> oldValue, Param<T> newValue) {
        changes->emplace_back(oldValue, newValue);
    };
    // The recorder was appended to a local list, so the list is handed back for the reference to
    // use it.
    reference.SetEventValueChanged(list);
    return changes;
}

class ComputedReferenceTest : public ::testing::Test {
protected:
    template <class V>
    V& Make(const std::string& name) {
        return engine.Module<AssetDatabase>().Create<V>(name);
    }
    // Makes `reference` format "{0}/{1}" over two new variables, Done = 2 and Total = 5; gives Total.
    IntVariable& FormatDoneOfTotal(StringReference& reference) {
        auto& done = Make<IntVariable>("Done");
        auto& total = Make<IntVariable>("Total");
        done._value = 2;
        total._value = 5;
        reference._mode = StringReference::Mode::Format;
        reference._format = "{0}/{1}";
        // Each argument pairs a fixed text with a variable. With a variable linked, its value
        // fills the placeholder, so this gives "2/5".
        reference._formatArguments = {{"", &done}, {"", &total}};
        return total;
    }
    TestEngine engine;
};

TEST_F(ComputedReferenceTest, InvertAppliesToALinkedVariableOnly) {
    BoolReference constant(true);
    constant._invert = true;
    // Nothing is linked, so the flag is ignored and the constant still reads true.
    EXPECT_TRUE(constant.Value());

    auto& flag = Make<BoolVariable>("Flag");
    flag._value = true;
    BoolReference linked;
    linked._variable = &flag;
    linked._invert = true;
    EXPECT_FALSE(linked.Value());
    // Writing goes through the inversion too: true written to the reference stores false in the
    // variable, and reading it back gives true again.
    linked.SetValue(true);
    EXPECT_FALSE(flag.Value());
    // Handlers hear the change as the reference presents it: both values inverted.
    auto changes = Listen(linked);
    // The variable goes from false to true, which the reference reports as true to false.
    flag.SetValue(true);
    EXPECT_EQ(*changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(ComputedReferenceTest, ComparisonTable) {
    auto& three = Make<IntVariable>("Three");
    three._value = 3;
    auto& half = Make<FloatVariable>("Half");
    half._value = 0.5f;
    auto& nan = Make<FloatVariable>("NaN");
    nan._value = NAN;
    auto& red = Make<ColorVariable>("Red");
    red._value = Color::kRed;
    auto& red2 = Make<ColorVariable>("Red2");
    red2._value = Color::kRed;
    auto& apple = Make<StringVariable>("Apple");
    apple._value = "apple";
    auto& flag = Make<BoolVariable>("Flag");
    flag._value = true;
    // One comparison: the first operand, the comparator, and a second operand whose type selects
    // which of the fields after it is read. The fields not selected hold fillers.
    struct Row {
        const char* name;
        VariableBase* first;
        Comparator comparator;
        OperandType type;
        VariableBase* variable;
        float f;
        int i;
        const char* s;
        // The result before inversion; the loop derives the inverted expectation from it.
        bool expected;
    };
    // Floats follow a total order and not the usual operators: NaN sorts below -1 and equals
    // itself. Colours can be tested for equality but have no order, so "less than" is false.
    // Strings sort by letter before case, which puts "apple" before "Banana" although 'B' has the
    // lower byte value, yet "apple" and "Apple" are still unequal. A missing second operand counts
    // as a value unequal to 3, while a missing first operand or an unknown comparator gives false.
    const Row rows[] = {
        {"int 3 >= Int 3", &three, Comparator::IsGreaterEquals, OperandType::Int, nullptr, 0, 3, "", true},
        {"int 3 > Int 3", &three, Comparator::IsGreater, OperandType::Int, nullptr, 0, 3, "", false},
        {"int 3 != Int 4", &three, Comparator::NotEquals, OperandType::Int, nullptr, 0, 4, "", true},
        {"int 3 <= int variable 3", &three, Comparator::IsLesserEquals, OperandType::Variable, &three, 0, 0,
         "", true},
        {"float 0.5 == Float 0.5", &half, Comparator::Equals, OperandType::Float, nullptr, 0.5f, 0, "", true},
        {"float NaN < Float -1", &nan, Comparator::IsLesser, OperandType::Float, nullptr, -1.0f, 0, "", true},
        {"float NaN == NaN variable", &nan, Comparator::Equals, OperandType::Variable, &nan, 0, 0, "", true},
        {"colour < colour", &red, Comparator::IsLesser, OperandType::Variable, &red2, 0, 0, "", false},
        {"colour == same colour", &red, Comparator::Equals, OperandType::Variable, &red2, 0, 0, "", true},
        {"string apple < String banana", &apple, Comparator::IsLesser, OperandType::String, nullptr, 0, 0,
         "banana", true},
        {"string apple == String apple", &apple, Comparator::Equals, OperandType::String, nullptr, 0, 0,
         "apple", true},
        // Culture-aware, not byte order: case comes second.
        {"string apple < String Banana", &apple, Comparator::IsLesser, OperandType::String, nullptr, 0, 0,
         "Banana", true},
        {"string apple > String Apple is false", &apple, Comparator::IsGreater, OperandType::String, nullptr,
         0, 0, "Apple", false},
        {"string apple != String Apple", &apple, Comparator::NotEquals, OperandType::String, nullptr, 0, 0,
         "Apple", true},
        {"bool > a missing variable", &flag, Comparator::IsGreater, OperandType::Variable, nullptr, 0, 0, "",
         false},
        {"missing first operand", nullptr, Comparator::Equals, OperandType::Int, nullptr, 0, 0, "", false},
        {"missing second variable reads none", &three, Comparator::NotEquals, OperandType::Variable, nullptr,
         0, 0, "", true},
        {"unknown operand type reads none", &three, Comparator::Equals, static_cast<OperandType>(9), nullptr,
         0, 0, "", false},
        {"unknown comparator", &three, static_cast<Comparator>(9), OperandType::Int, nullptr, 0, 3, "",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoolReference reference;
        reference._mode = Mode::Comparison;
        reference._firstOperandVariable = row.first;
        reference._comparator = row.comparator;
        reference._secondOperandType = row.type;
        reference._secondOperandVariable = row.variable;
        reference._secondOperandFloat = row.f;
        reference._secondOperandInt = row.i;
        reference._secondOperandString = row.s;
        EXPECT_EQ(reference.Value(), row.expected);
        // Inversion comes last and also covers the fallback results: a missing first operand reads
        // false plainly and true when inverted.
        reference._invert = true;
        EXPECT_EQ(reference.Value(), !row.expected);
    }
    // Missing operands and unknown enum values are accepted quietly. Only a comparison of
    // different kinds logs, as the next test shows.
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(ComputedReferenceTest, MixedKindComparisonReadsFalseAndSaysWhy) {
    auto& three = Make<IntVariable>("Three");
    three._value = 3;
    BoolReference reference;
    reference._mode = Mode::Comparison;
    reference._firstOperandVariable = &three;
    reference._comparator = Comparator::NotEquals;
    reference._secondOperandType = OperandType::Float;
    // By number, 3 != 4 would be true. Reading false here proves that the kinds are checked before
    // the comparator is applied, with no conversion from int to float.
    reference._secondOperandFloat = 4.0f;
    EXPECT_FALSE(reference.Value());
    EXPECT_EQ(engine.Errors(),
              (std::vector<std::string>{"BoolReference: \"Three\" holds Int32 and cannot be "
                                        "compared with Single; the comparison reads false"}));
}

TEST_F(ComputedReferenceTest, WritesAreIgnoredInComputingModes) {
    auto& three = Make<IntVariable>("Three");
    BoolReference comparison;
    comparison._mode = Mode::Comparison;
    comparison._firstOperandVariable = &three;
    auto boolChanges = Listen(comparison);
    // Taken from the reference itself, so the test does not depend on the default comparator.
    // Writing the opposite value makes sure that an accepted write would show.
    const bool before = comparison.Value();
    comparison.SetValue(!before);
    EXPECT_EQ(comparison.Value(), before);

    FloatReference computed(2.0f);
    // The operand is left at its default, which adds nothing, so the computed value is 2 and must
    // still be 2 after the attempt to write 10.
    computed._operation = Op::Add;
    auto floatChanges = Listen(computed);
    computed.SetValue(10.0f);
    EXPECT_EQ(computed.Value(), 2.0f);

    StringReference formatted;
    formatted._mode = StringReference::Mode::Format;
    formatted._format = "fixed";
    auto textChanges = Listen(formatted);
    formatted.SetValue("other");
    EXPECT_EQ(formatted.Value(), "fixed");
    // An ignored write must be silent as well: a raise without a change would mislead handlers.
    EXPECT_TRUE(boolChanges->empty() && floatChanges->empty() && textChanges->empty());
}

TEST_F(ComputedReferenceTest, MultipleConditionsCombineAndStopEarly) {
    auto& three = Make<IntVariable>("Three");
    three._value = 3;
    // Makes a condition that holds a constant, so its outcome needs no variable.
    auto condition = [&](bool value) {
        BoolReferenceBase::DepthOne c(value);
        return c;
    };
    // A condition that would log an error if it were evaluated.
    BoolReferenceBase::DepthOne noisy;
    noisy._mode = Mode::Comparison;
    noisy._firstOperandVariable = &three;
    // An int against a string is a mixed comparison, and evaluating one logs an error. An empty
    // error list therefore proves that this condition was never reached.
    noisy._secondOperandType = OperandType::String;

    BoolReference reference;
    reference._mode = Mode::MultipleConditions;
    reference._logicOperator = BoolReferenceBase::LogicalOperator::AND;
    // With no conditions, AND reads true and OR reads false, the neutral value of each operator.
    EXPECT_TRUE(reference.Value());
    reference._logicOperator = BoolReferenceBase::LogicalOperator::OR;
    EXPECT_FALSE(reference.Value());
    // OR skips the false entry and stops at the true one in second place. AND, tried below on the
    // same list, stops at the false entry in first place. Neither gets as far as the last entry.
    reference._conditions = {condition(false), condition(true), noisy};
    EXPECT_TRUE(reference.Value());
    EXPECT_TRUE(engine.Errors().empty());
    reference._logicOperator = BoolReferenceBase::LogicalOperator::AND;
    EXPECT_FALSE(reference.Value());
    EXPECT_TRUE(engine.Errors().empty());
    // Applied to the combined result: AND gives false, so the reference reads true.
    reference._invert = true;
    EXPECT_TRUE(reference.Value());
}

TEST_F(ComputedReferenceTest, NestedConditionsReactThroughEveryLevel) {
    auto& level = Make<IntVariable>("Level");
    // The levels have distinct types, so the nesting depth is limited by the types themselves.
    // They are filled from the innermost out, so that each is complete when it is placed in the
    // list of the next.
    BoolReferenceBase::DepthSealed sealed;
    sealed._mode = Mode::Comparison;
    sealed._firstOperandVariable = &level;
    sealed._comparator = Comparator::IsGreater;
    sealed._secondOperandType = OperandType::Int;
    sealed._secondOperandInt = 1;
    BoolReferenceBase::DepthTwo two;
    two._mode = Mode::MultipleConditions;
    two._conditions = {sealed};
    BoolReferenceBase::DepthOne one;
    one._mode = Mode::MultipleConditions;
    one._conditions = {two};
    BoolReference reference;
    reference._mode = Mode::MultipleConditions;
    reference._conditions = {one};
    EXPECT_FALSE(reference.Value());
    auto changes = Listen(reference);
    // The innermost test is level > 1. Going from 0 to 2 turns it true, 3 leaves it true and
    // raises nothing, and 0 turns it false, so three writes give two pairs at the top.
    level.SetValue(2);
    level.SetValue(3);
    level.SetValue(0);
    EXPECT_EQ(*changes, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

TEST_F(ComputedReferenceTest, ComparisonRaisesOnlyWhenTheResultChanges) {
    // The same steps run plain and inverted, each pass with its own variable and reference.
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        auto& score = Make<IntVariable>("Score");
        score._value = 2;
        BoolReference reference;
        reference._mode = Mode::Comparison;
        reference._invert = invert;
        reference._firstOperandVariable = &score;
        reference._comparator = Comparator::IsGreater;
        reference._secondOperandType = OperandType::Int;
        reference._secondOperandInt = 4;
        reference.Value();
        auto changes = Listen(reference);
        // With score > 4, going from 2 to 5 changes the result and going from 5 to 6 does not.
        score.SetValue(5);
        score.SetValue(6);
        // Plain, the pair is false to true; inverted, it is true to false. Writing it as invert
        // and !invert covers both passes.
        EXPECT_EQ(*changes, (std::vector<std::pair<bool, bool>>{{invert, !invert}}));
    }
}

TEST_F(ComputedReferenceTest, FloatOperationTable) {
    auto& quarter = Make<FloatVariable>("Quarter");
    quarter._value = 0.25f;
    // The fields read as c0 op0 (c1 op1 (c2 op2 x)). Each operand is itself a reference with an
    // operation, so evaluation runs from the inside out and not from left to right.
    struct Row {
        const char* name;
        float c0;
        Op op0;
        float c1;
        Op op1;
        float c2;
        Op op2;
        float x;
        float expected;
    };
    // The grouping shows in 10 - (6 - (1 - 1)) = 4, where left to right would give 2. The
    // remainder takes the sign of the left side: -7 mod 3 is -1 and 7 mod -3 is 1. None ignores
    // what follows it, and so does an operation value outside the enum.
    const Row rows[] = {
        {"none is the constant", 4, Op::None, 9, Op::Add, 9, Op::Add, 9, 4},
        {"1 - 0.25", 1, Op::Subtract, 0.25f, Op::None, 0, Op::None, 0, 0.75f},
        {"-7 mod 3 keeps the sign", -7, Op::Modulo, 3, Op::None, 0, Op::None, 0, -1},
        {"7 mod -3", 7, Op::Modulo, -3, Op::None, 0, Op::None, 0, 1},
        {"2 * (3 + (4 / 8))", 2, Op::Multiply, 3, Op::Add, 4, Op::Divide, 8, 7},
        {"10 - (6 - (1 - 1))", 10, Op::Subtract, 6, Op::Subtract, 1, Op::Subtract, 1, 4},
        {"1 / 0 is infinite", 1, Op::Divide, 0, Op::None, 0, Op::None, 0, INFINITY},
        {"unknown operation is plain", 5, static_cast<Op>(7), 1, Op::None, 0, Op::None, 0, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FloatReference reference(row.c0);
        reference._operation = row.op0;
        reference._operand._value = row.c1;
        reference._operand._operation = row.op1;
        reference._operand._operand._value = row.c2;
        reference._operand._operand._operation = row.op2;
        // The deepest operand holds only a value here, which ends the chain.
        reference._operand._operand._operand._value = row.x;
        EXPECT_EQ(reference.Value(), row.expected);
    }
    FloatReference byZero(3.0f);
    byZero._operation = Op::Modulo;
    // The operand's default of 0 makes the remainder undefined. NaN never equals itself under ==,
    // so isnan is used in place of an equality check.
    EXPECT_TRUE(std::isnan(byZero.Value()));
}

TEST_F(ComputedReferenceTest, FloatOperandChangeRaisesThePreviousAndTheNewResult) {
    auto& amount = Make<FloatVariable>("Amount");
    amount._value = 0.25f;
    FloatReference reference(1.0f);
    reference._operation = Op::Subtract;
    reference._operand._variable = &amount;
    EXPECT_EQ(reference.Value(), 0.75f);
    auto changes = Listen(reference);
    // The result goes from 1 - 0.25 = 0.75 to 1 - 0.5 = 0.5. Handlers get these results and not
    // the operand's own values. Writing 0.5 again changes nothing and raises nothing.
    amount.SetValue(0.5f);
    amount.SetValue(0.5f);
    EXPECT_EQ(*changes, (std::vector<std::pair<float, float>>{{0.75f, 0.5f}}));
    // Without an operation the operand is not part of the value.
    reference._operation = Op::None;
    amount.SetValue(0.1f);
    // The variable did move from 0.5 to 0.1 with the recorder still attached, so the unchanged
    // count comes from the missing operation and not from an equal value.
    EXPECT_EQ(changes->size(), 1u);
}

TEST_F(ComputedReferenceTest, DeepOperandChangeReachesTheTop) {
    auto& x = Make<FloatVariable>("X");
    x._value = 8.0f;
    FloatReference reference(2.0f);
    reference._operation = Op::Multiply;
    reference._operand._value = 3.0f;
    reference._operand._operation = Op::Add;
    reference._operand._operand._value = 4.0f;
    reference._operand._operand._operation = Op::Divide;
    reference._operand._operand._operand._variable = &x;
    auto changes = Listen(reference);
    // Before, 2 * (3 + 4 / 8) = 7; after, 2 * (3 + 4 / 2) = 10. One change three operands down
    // must arrive as a single pair of top results.
    x.SetValue(2.0f);
    EXPECT_EQ(*changes, (std::vector<std::pair<float, float>>{{7.0f, 10.0f}}));
}

TEST_F(ComputedReferenceTest, FormatReformatsWhenAnArgumentChanges) {
    StringReference reference;
    IntVariable& total = FormatDoneOfTotal(reference);
    EXPECT_EQ(reference.Value(), "2/5");
    auto changes = Listen(reference);
    total.SetValue(6);
    // The same total gives the same text, so no second pair is expected.
    total.SetValue(6);
    EXPECT_EQ(*changes, (std::vector<std::pair<std::string, std::string>>{{"2/5", "2/6"}}));
}

// A handler that changes an argument during the raise causes a nested raise; the handlers after it
// in the outer raise still get the outer pair, as plain variables give theirs.
TEST_F(ComputedReferenceTest, ANestedReformatLeavesTheOuterRaiseItsOwnPair) {
    StringReference reference;
    IntVariable& total = FormatDoneOfTotal(reference);
    EXPECT_EQ(reference.Value(), "2/5");
    auto list = reference.EventValueChanged();
    list += [&](const std::string& /*oldText*/, const std::string& newText) {
        // Reacts to the first new text only. The nested raise brings "2/7", which does not match,
        // so the recursion ends there.
        if (newText == "2/6") {
            total.SetValue(7);
        }
    };
    reference.SetEventValueChanged(list);
    // Attached after the handler above, so the nested raise reaches the recorder before the outer
    // one does.
    auto changes = Listen(reference);
    total.SetValue(6);
    // The inner pair comes first. The outer raise must still deliver "2/5" to "2/6", although the
    // text is already "2/7" by then; rereading the current text at that point would give a wrong
    // pair.
    EXPECT_EQ(*changes, (std::vector<std::pair<std::string, std::string>>{{"2/6", "2/7"}, {"2/5", "2/6"}}));
    EXPECT_EQ(reference.Value(), "2/7");
}

TEST_F(ComputedReferenceTest, FormatTable) {
    auto& coins = Make<IntVariable>("Coins");
    coins._value = 1234;
    auto& name = Make<StringVariable>("Name");
    name._value = "Eve";
    // A format, its arguments in placeholder order, and the text expected from them.
    struct Row {
        const char* format;
        std::vector<StringReference::FormatArgument> arguments;
        const char* expected;
    };
    // An argument without a variable shows its own text, and a default one shows nothing. N0
    // groups thousands, so 1234 becomes 1,234. A width of 5 pads "Eve" on the left with two
    // spaces. Doubled braces stand for single ones, so the triple braces leave {Eve}. The last two
    // rows ask for an argument that does not exist and leave a brace open.
    const Row rows[] = {
        {"{0}", {{}}, ""},
        {"{0}", {{"plain", nullptr}}, "plain"},
        {"{0:N0} coins", {{"", &coins}}, "1,234 coins"},
        {"[{0,5}]", {{"", &name}}, "[  Eve]"},
        {"{{{0}}}", {{"", &name}}, "{Eve}"},
        {"{1}", {{"", &coins}}, "{1}"},
        {"{0", {{"", &coins}}, "{0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        StringReference reference;
        reference._mode = StringReference::Mode::Format;
        reference._format = row.format;
        reference._formatArguments = row.arguments;
        EXPECT_EQ(reference.Value(), row.expected);
    }
    // The two bad formats show as written, each with one error line from the formatter.
    EXPECT_EQ(engine.Errors().size(), 2u);
}

TEST_F(ComputedReferenceTest, PlainStringReferenceIgnoresItsFormat) {
    StringReference reference(std::string("hello"));
    // The mode is not switched to Format, so setting a format alone must not affect the constant.
    reference._format = "{0}!";
    EXPECT_EQ(reference.Value(), "hello");
}

}  // namespace
