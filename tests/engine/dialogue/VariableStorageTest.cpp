/*
 * Checks the storage interface and the value type directly, without compiling or playing a script.
 * One storage records what the typed setters hand to SetValue, the in-memory one is tried with
 * unset, overwritten and reset names, and the last test covers kind names, number parsing and
 * conversions between kinds.
 */
#include "engine/dialogue/VariableStorage.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/InMemoryVariableStorage.h"

namespace {

// Records every SetValue, to show that the typed helpers go through it.
class RecordingStorage : public Yarn::VariableStorage {
public:
    Yarn::Value GetValue(std::string_view) const override { return {}; }
    void SetValue(std::string_view name, const Yarn::Value& value) override {
        writes.push_back(std::string(name) + "=" + std::string(Yarn::KindName(value.Kind())) + ":" +
                         value.AsString());
    }
    void ResetToDefaults() override {}

    std::vector<std::string> writes;
};

TEST(VariableStorage, TypedSettersBuildTheMatchingKindThroughSetValue) {
    RecordingStorage storage;
    storage.SetNumber("$n", 3.5f);
    storage.SetString("$s", "yes");
    storage.SetBool("$b", true);
    EXPECT_EQ(storage.writes, (std::vector<std::string>{"$n=Number:3.5", "$s=String:yes", "$b=Bool:True"}));
}

TEST(InMemoryVariableStorage, UnsetReadsNullAndResetForgetsEverything) {
    Yarn::InMemoryVariableStorage storage;
    EXPECT_EQ(storage.GetValue("$never").Kind(), Yarn::ValueKind::Null);
    EXPECT_EQ(storage.Count(), 0u);

    storage.SetBool("$v", true);
    // Writing to an existing name replaces the kind as well as the value, so $v stops being a
    // Bool.
    storage.SetString("$v", "yes");
    EXPECT_EQ(storage.GetValue("$v").Kind(), Yarn::ValueKind::String);
    EXPECT_EQ(storage.GetValue("$v").Text(), "yes");

    storage.ResetToDefaults();
    EXPECT_EQ(storage.GetValue("$v").Kind(), Yarn::ValueKind::Null);
}

TEST(Value, KindNamesRoundTripAndConversionsFollowTheScriptRules) {
    for (Yarn::ValueKind kind : {Yarn::ValueKind::Number, Yarn::ValueKind::String, Yarn::ValueKind::Bool,
                                 Yarn::ValueKind::Variable, Yarn::ValueKind::Null}) {
        Yarn::ValueKind parsed = Yarn::ValueKind::Null;
        ASSERT_TRUE(Yarn::ParseKindName(Yarn::KindName(kind), parsed));
        EXPECT_EQ(parsed, kind);
    }
    Yarn::ValueKind unused;
    // Kind names are matched by case: "Number" is accepted, "number" is not.
    EXPECT_FALSE(Yarn::ParseKindName("number", unused));

    struct TextToNumber {
        const char* text;
        float number;
        bool parsed;
    };
    // Commas between digits and spaces around the number are accepted. 1e99 is too large for a
    // float but still counts as parsed and gives infinity, while the word "inf" and hexadecimal
    // are refused.
    const TextToNumber cases[] = {
        {"1,000", 1000.0f, true}, {" -2.5 ", -2.5f, true}, {"+4", 4.0f, true},        {"1e3", 1000.0f, true},
        {".5", 0.5f, true},       {"abc", 0.0f, false},    {"", 0.0f, false},         {"1.2.3", 0.0f, false},
        {"0x10", 0.0f, false},    {"inf", 0.0f, false},    {"1e99", HUGE_VALF, true},
    };
    for (const TextToNumber& row : cases) {
        SCOPED_TRACE(row.text);
        // Starts at a value no row expects, so a refused text must actively write 0: "abc" returns
        // false and still changes -1 to 0.
        float number = -1.0f;
        EXPECT_EQ(Yarn::ParseNumber(row.text, number), row.parsed);
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(Yarn::Value::String(row.text).AsNumber(), row.number);
    }

    // NaN is false here, though plain C++ would convert it to true. A text is judged by whether it
    // is empty and not by its words, so "false" is true.
    EXPECT_FALSE(Yarn::Value::Number(std::nanf("")).AsBool());
    EXPECT_TRUE(Yarn::Value::Number(-0.5f).AsBool());
    EXPECT_FALSE(Yarn::Value::String("").AsBool());
    EXPECT_TRUE(Yarn::Value::String("false").AsBool());
    EXPECT_FALSE(Yarn::Value::Null().AsBool());
    EXPECT_EQ(Yarn::Value::Bool(true).AsNumber(), 1.0f);
    EXPECT_EQ(Yarn::Value::Variable("$gold").AsString(), "$gold");
    EXPECT_EQ(Yarn::Value::Variable("$gold").Kind(), Yarn::ValueKind::Variable);
}

}  // namespace
