/*
 * Checks the variable assets: when a write notifies, how clamping and arithmetic shape the stored
 * value, what happens on enable, and how the asset database finds them. A write that changes the
 * value raises the typed event first and then the untyped one; a write of an equal value raises
 * neither. Tests set a start value through the _value field when no notification is wanted, and
 * use SetValue or an operation for the step under test. A Recorder turns both events into one
 * ordered list of strings.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/GameObjectVariable.h"
#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"

#include "tests/support/TestEngine.h"

namespace {

// Records every notification of a variable, typed and untyped, in order.
template <class V>
struct Recorder {
    // Both handlers capture this, so a recorder must stay at its address for as long as its
    // variable can notify.
    explicit Recorder(V& variable) {
        // The auto parameters let one handler serve int, bool, float, string and object variables
        // alike.
        variable.EventValueChanged += [this](auto oldValue, auto newValue) {
            log.push_back("typed " + Text(oldValue) + "->" + Text(newValue));
        };
        variable.EventValueAsObjectChanged += [this](const Boxed& oldValue, const Boxed& newValue) {
            log.push_back("untyped " + oldValue.ToString() + "->" + newValue.ToString());
        };
    }
    template <class T>
    static std::string Text(const T& value) {
        // Boxing the value first gives typed entries the same text form as untyped ones, for
        // example "False" for a bool and "1" for the float 1.0.
        return BoxValue(value).ToString();
    }
    std::vector<std::string> log;
};

class VariableTest : public ::testing::Test {
protected:
    template <class V>
    V& Make(const std::string& name) {
        return engine.Module<AssetDatabase>().Create<V>(name);
    }
    TestEngine engine;
};

TEST_F(VariableTest, NotifiesOnlyOnRealChangeTypedFirstThenUntyped) {
    auto& coins = Make<IntVariable>("Coins");
    Recorder recorder(coins);
    // A new int variable holds 0, so this write changes nothing and leaves no entry.
    coins.SetValue(0);
    coins.SetValue(5);
    coins.SetValue(5);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"typed 0->5", "untyped 0->5"}));
}

TEST_F(VariableTest, UntypedRaiseReadsTheValueAgainAfterATypedHandlerAssigned) {
    auto& level = Make<IntVariable>("Level");
    std::vector<std::string> log;
    level.EventValueChanged += [&](int oldValue, int newValue) {
        log.push_back("typed " + std::to_string(oldValue) + "->" + std::to_string(newValue));
        // The condition ends the nesting: the inner write calls this handler with 2, which assigns
        // nothing more.
        if (newValue == 1) {
            level.SetValue(2);
        }
    };
    level.EventValueAsObjectChanged += [&](const Boxed& oldValue, const Boxed& newValue) {
        log.push_back("untyped " + oldValue.ToString() + "->" + newValue.ToString());
    };
    // The outer call keeps its old value 0 but reads the new one again after the typed handlers.
    // By then the inner write has stored 2, so the last entry is "untyped 0->2" and no untyped
    // raise ever reports 1.
    level.SetValue(1);
    // The nested assignment finishes first; the outer untyped raise then reports the newer value.
    EXPECT_EQ(log, (std::vector<std::string>{"typed 0->1", "typed 1->2", "untyped 1->2", "untyped 0->2"}));
    EXPECT_EQ(level.Value(), 2);
}

TEST_F(VariableTest, NoneOverNoneIsNoChangeButNoneOverAnObjectIs) {
    auto& target = Make<GameObjectVariable>("Target");
    Recorder recorder(target);
    target.SetValue(Handle<GameObject>());
    EXPECT_TRUE(recorder.log.empty());
    GameObject& object = engine.Create("Thing");
    target.SetValue(Handle<GameObject>(object));
    target.SetValue(Handle<GameObject>());
    // Two real changes, none to object and back, each leave one typed and one untyped entry.
    EXPECT_EQ(recorder.log.size(), 4u);
    // A destroyed object reads as none: assigning none over it is no change.
    target.SetValue(Handle<GameObject>(object));
    engine.Destroy(object);
    engine.StepFrames(1);
    // Assigning the object again left two entries, which would hide whether the next write adds
    // one.
    recorder.log.clear();
    target.SetValue(Handle<GameObject>());
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(VariableTest, ToggleFlipsAndNotifiesOnce) {
    auto& flag = Make<BoolVariable>("Flag");
    Recorder recorder(flag);
    flag.Toggle();
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"typed False->True", "untyped False->True"}));
}

TEST_F(VariableTest, EnablingResetsToTheDefaultOnlyWhenAskedTo) {
    auto& reset = Make<StringVariable>("Reset");
    reset._defaultValue = "start";
    reset._value = "stored";
    auto& keep = Make<StringVariable>("Keep");
    // Resetting is on unless switched off: the other asset leaves this flag alone and is reset.
    keep._resetToDefaultValue = false;
    keep._defaultValue = "start";
    keep._value = "stored";
    Recorder resetRecorder(reset);
    Recorder keepRecorder(keep);
    // The recorders are attached before this call, so they hear the reset, which notifies like an
    // ordinary write.
    engine.Module<AssetDatabase>().EnableAll();
    EXPECT_EQ(reset.Value(), "start");
    EXPECT_EQ(keep.Value(), "stored");
    EXPECT_EQ(resetRecorder.log, (std::vector<std::string>{"typed stored->start", "untyped stored->start"}));
    EXPECT_TRUE(keepRecorder.log.empty());
}

TEST_F(VariableTest, FloatClampsOnWriteAndOnRead) {
    auto& fill = Make<FloatVariable>("Fill");
    fill._clamp = true;
    Recorder recorder(fill);
    fill.SetValue(1.5f);
    // The second 1.5 is clamped to 1 before it is compared with the stored 1, so it counts as no
    // change.
    fill.SetValue(1.5f);
    EXPECT_EQ(fill._value, 1.0f);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"typed 0->1", "untyped 0->1"}));
    // A direct write gets past the clamp in SetValue, so the field really holds 2 and only the
    // clamp on reading brings the result to 1.
    fill._value = 2.0f;
    EXPECT_EQ(fill.Value(), 1.0f);
    fill._value = -3.0f;
    EXPECT_EQ(fill.Value(), 0.0f);
    // NaN is neither below 0 nor above 1, and it comes back as NaN, not as one of the limits.
    fill._value = NAN;
    EXPECT_TRUE(std::isnan(fill.Value()));
    fill._clamp = false;
    fill._value = 2.0f;
    EXPECT_EQ(fill.Value(), 2.0f);
}

TEST_F(VariableTest, FloatArithmeticPassesTheClamp) {
    auto& fill = Make<FloatVariable>("Fill");
    fill._clamp = true;
    auto& step = Make<FloatVariable>("Step");
    step._clamp = false;
    step.SetValue(0.75f);
    fill.Add(&step);
    // The first Add gives 0.75; the second would give 1.5 and is held at 1. From there the steps
    // are 0.5, 0.25 and 0.5 again. These numbers are exact in binary, so the test can compare
    // without a tolerance.
    fill.Add(&step);
    EXPECT_EQ(fill.Value(), 1.0f);
    fill.Multiply(0.5f);
    fill.Subtract(0.25f);
    fill.Divide(0.5f);
    EXPECT_EQ(fill.Value(), 0.5f);
}

// One row of the arithmetic table. The operation is a plain function pointer, so the lambdas in
// the table cannot capture anything and get the variable as their argument.
struct IntCase {
    const char* name;
    int start;
    void (*operation)(IntVariable&);
    int expected;
};

TEST_F(VariableTest, IntArithmeticWrapsAndTruncates) {
    // The overflow rows expect two's complement results: twice INT_MAX is 4294967294, which wraps
    // to -2, and INT_MIN divided by -1 is 2147483648, which wraps back to INT_MIN. Signed overflow
    // is undefined in C++, so plain int arithmetic would not guarantee these values, and that
    // division can even stop the program.
    const IntCase cases[] = {
        {"add", 3, [](IntVariable& v) { v.Add(4); }, 7},
        {"subtract", 3, [](IntVariable& v) { v.Subtract(4); }, -1},
        {"multiply", -3, [](IntVariable& v) { v.Multiply(4); }, -12},
        {"7 / 2 truncates", 7, [](IntVariable& v) { v.Divide(2); }, 3},
        {"-7 / 2 truncates toward zero", -7, [](IntVariable& v) { v.Divide(2); }, -3},
        {"max + 1 wraps", INT_MAX, [](IntVariable& v) { v.Add(1); }, INT_MIN},
        {"min - 1 wraps", INT_MIN, [](IntVariable& v) { v.Subtract(1); }, INT_MAX},
        {"max * 2 wraps", INT_MAX, [](IntVariable& v) { v.Multiply(2); }, -2},
        {"min / -1 wraps", INT_MIN, [](IntVariable& v) { v.Divide(-1); }, INT_MIN},
    };
    auto& value = Make<IntVariable>("Value");
    for (const IntCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from its own value, so the result of the row before has no effect.
        value._value = row.start;
        row.operation(value);
        EXPECT_EQ(value.Value(), row.expected);
    }
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(VariableTest, IntOperandVariableIsReadFirst) {
    auto& value = Make<IntVariable>("Value");
    auto& operand = Make<IntVariable>("Operand");
    value._value = 10;
    operand._value = 3;
    // With the operand 3 the value goes from 10 to 7, 21, 7 and back to 10. The division has no
    // remainder, so truncation plays no part here.
    value.Subtract(&operand);
    value.Multiply(&operand);
    value.Divide(&operand);
    value.Add(&operand);
    EXPECT_EQ(value.Value(), 10);
}

TEST_F(VariableTest, DivisionByZeroAndMissingOperandsChangeNothingAndSaySo) {
    auto& coins = Make<IntVariable>("Coins");
    auto& fill = Make<FloatVariable>("Fill");
    coins._value = 7;
    fill._value = 0.5f;
    Recorder recorder(coins);
    coins.Divide(0);
    // The cast picks the overload that takes a variable, as an unassigned operand would.
    coins.Add(static_cast<const IntVariable*>(nullptr));
    fill.Multiply(static_cast<const FloatVariable*>(nullptr));
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(fill.Value(), 0.5f);
    EXPECT_TRUE(recorder.log.empty());
    // Each refused operation logs one line with the type, the operation, the asset and the value
    // it keeps, in call order. The recorder shows that the int operations raised no event.
    EXPECT_EQ(engine.Errors(),
              (std::vector<std::string>{
                  "IntVariable: Divide on \"Coins\" by zero; the value stays 7",
                  "IntVariable: Add on \"Coins\" has no operand variable; the value stays 7",
                  "FloatVariable: Multiply on \"Fill\" has no operand variable; the value stays 0.5",
              }));
}

TEST_F(VariableTest, AssetDatabaseFindsByTypeAndName) {
    auto& database = engine.Module<AssetDatabase>();
    auto& coins = database.Create<IntVariable>("Coins");
    database.Create<BoolVariable>("Flag");
    EXPECT_EQ(database.Find<IntVariable>("Coins"), &coins);
    // A search by base type finds the asset too, while the right name under an unrelated type
    // gives null.
    EXPECT_EQ(database.Find<VariableBase>("Coins"), &coins);
    EXPECT_EQ(database.Find<BoolVariable>("Coins"), nullptr);
    EXPECT_EQ(database.Find<IntVariable>("Missing"), nullptr);
    // Creating an asset does not enable it; that waits for EnableAll. A test can therefore fill in
    // the fields first without the reset overwriting them.
    EXPECT_FALSE(coins.IsEnabled());
    database.EnableAll();
    EXPECT_TRUE(coins.IsEnabled());
    EXPECT_EQ(Handle<IntVariable>(coins).Get(), &coins);
}

}  // namespace
