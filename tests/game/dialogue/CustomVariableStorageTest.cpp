/*
 * Checks how script variables are kept in SavePrefs and passed on to the game's shared variables.
 * Each write goes through the storage, which saves a kind and a value under two keys made from the
 * variable's name, then raises a change event; a read picks the value's type by the saved kind.
 * The fixture shares one engine and storage between direct calls, while the script tests build
 * their own engine and drive the storage through a dialogue runner. The listener tests extend the
 * fixture and follow a write one step further, into a float, string or bool variable.
 */
#include "game/dialogue/CustomVariableStorage.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/SavePrefs.h"
#include "engine/data/SavedStores.h"
#include "engine/dialogue/DialogueRunner.h"

#include "game/dialogue/VariableListener.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/StringVariable.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/engine/dialogue/ScriptRun.h"
#include "tests/support/TestEngine.h"

namespace {

using Yarn::Value;
using Yarn::ValueKind;

class CustomVariableStorageTest : public testing::Test {
protected:
    CustomVariableStorageTest() : _storage(_engine.Create("Storage").AddComponent<CustomVariableStorage>()) {}

    TestEngine _engine;
    // Bound to a component made by _engine, so it has to stay declared below it: members are
    // initialised in declaration order.
    CustomVariableStorage& _storage;
};

// Each row writes values in order and reads the last one back, with both saved keys.
struct WriteCase {
    const char* name;
    std::vector<Value> writes;
    // The kind GetValue returns, which can differ from the kind saved: a null or a variable
    // reference is saved under its own kind name but comes back as a string.
    ValueKind readKind;
    std::string readText;
    std::string storedKind;
};

TEST_F(CustomVariableStorageTest, AVariableReadsBackAsItsLastWriteUnderItsTwoKeys) {
    const std::vector<WriteCase> cases = {
        {"$number", {Value::Number(3.5f)}, ValueKind::Number, "3.5", "Number"},
        {"$truth", {Value::Bool(true)}, ValueKind::Bool, "True", "Bool"},
        // The earlier bool is not consulted once the kind says text.
        {"$answer", {Value::Bool(true), Value::String("yes")}, ValueKind::String, "yes", "String"},
        {"$nothing", {Value::Null()}, ValueKind::String, "null", "Null"},
        {"$named", {Value::Variable("$other")}, ValueKind::String, "$other", "Variable"},
    };
    for (const WriteCase& row : cases) {
        SCOPED_TRACE(row.name);
        for (const Value& value : row.writes) {
            _storage.SetValue(row.name, value);
        }
        const Value read = _storage.GetValue(row.name);
        EXPECT_EQ(read.Kind(), row.readKind);
        EXPECT_EQ(read.AsString(), row.readText);
        EXPECT_EQ(SavePrefs::GetString(std::string("YARN_VARIABLE_TYPE_") + row.name), row.storedKind);
        // The value key is expected for a null too, so a written null can be told from a variable
        // that was never written.
        EXPECT_TRUE(SavePrefs::HasKey(std::string("YARN_VARIABLE_") + row.name));
    }
    // The raw entries show the value key's own type: the number is saved as a float, and the text
    // has replaced the bool written to $answer before it.
    EXPECT_FLOAT_EQ(SavePrefs::GetFloat("YARN_VARIABLE_$number"), 3.5f);
    EXPECT_EQ(SavePrefs::GetString("YARN_VARIABLE_$answer"), "yes");
}

TEST_F(CustomVariableStorageTest, UnknownOrUnwrittenKindsReadAsNumbersAndReadingWritesNothing) {
    EXPECT_EQ(_storage.GetValue("$never").Kind(), ValueKind::Number);
    EXPECT_EQ(_storage.GetValue("$never").AsNumber(), 0.0f);
    // A read that filled in its default would leave keys behind and make an unwritten variable
    // look written.
    EXPECT_FALSE(SavePrefs::HasKey("YARN_VARIABLE_TYPE_$never"));
    EXPECT_FALSE(SavePrefs::HasKey("YARN_VARIABLE_$never"));

    SavePrefs::SetString("YARN_VARIABLE_TYPE_$odd", "number");  // wrong case: no kind's name
    // With an unknown kind name the read falls back to a number but still uses the saved float,
    // hence 2 and not 0.
    SavePrefs::SetFloat("YARN_VARIABLE_$odd", 2.0f);
    EXPECT_EQ(_storage.GetValue("$odd").Kind(), ValueKind::Number);
    EXPECT_EQ(_storage.GetValue("$odd").AsNumber(), 2.0f);

    _storage.SetNumber("$kept", 4.0f);
    // Resetting leaves saved variables alone, so the 4 written above must still be there.
    _storage.ResetToDefaults();
    EXPECT_EQ(_storage.GetValue("$kept").AsNumber(), 4.0f);
}

TEST_F(CustomVariableStorageTest, EachWriteRaisesTheChangeOnceAfterBothKeysAreWritten) {
    std::vector<std::string> seen;
    // The handler reads the saved kind and the value while the event is being raised. If the event
    // came before either key was written, the second entry would show leftovers of the number 0.25
    // instead of Bool:True.
    _storage.EventValueChanged += [&](const std::string& name) {
        seen.push_back(name + "=" + SavePrefs::GetString("YARN_VARIABLE_TYPE_" + name) + ":" +
                       _storage.GetValue(name).AsString());
    };
    _storage.SetNumber("$evil", 0.25f);
    _storage.SetBool("$evil", true);
    _storage.SetString("$Evil", "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"$evil=Number:0.25", "$evil=Bool:True", "$Evil=String:x"}));
}

// The runner's script arithmetic goes through the storage: written by one dialogue, read by the
// next, and still there when the game is started again on the same data folder.
TEST(CustomVariableStorageRestart, ScriptVariablesSurviveTheNextDialogueAndARestart) {
    // Declared outside the lambda so that the folder outlives each engine; it is all that one play
    // hands to the next.
    TempFolder folder;
    auto play = [&](std::string_view source) {
        auto engine = std::make_unique<TestEngine>();
        // Has to come before the script runs, so that $evil is read from and saved to the shared
        // folder.
        engine->Module<SavedStores>().SetDataFolder(folder.Path());
        GameObject& object = engine->Create("Dialogue");
        auto& storage = object.AddComponent<CustomVariableStorage>();
        auto& runner = object.AddComponent<Yarn::DialogueRunner>();
        runner._variableStorage = storage;
        runner.Add(CompileForTest(source));
        runner.StartDialogue();
        engine->Step(TestEngine::kStep);  // the store is written at the end of the frame
        const float evil = storage.GetValue("$evil").AsNumber();
        return evil;
    };
    // $evil starts unwritten and reads as 0, so the plays give 0 + 0.25 = 0.25, then 0.25 + 0.25 =
    // 0.5, then 0.5 * 2 = 1. Floats hold these values exactly, so plain equality is enough.
    EXPECT_EQ(play(Node("<<set $evil to $evil + 0.25>>")), 0.25f);
    EXPECT_EQ(play(Node("<<set $evil to $evil + 0.25>>")), 0.5f);  // a fresh engine: a restart
    EXPECT_EQ(play(Node("<<set $evil to $evil * 2>>")), 1.0f);
}

// Numbers a script cannot mean (0 / 0, 1 / 0) and texts too long to save are refused with a warning,
// and the variable keeps what it held, so nothing NaN reaches the curves, fills and meter that read
// the variable, and the saved prefs stay small enough to save.
TEST(CustomVariableStorageScripts, ValuesTheGameCannotUseAreRefusedWithAWarning) {
    const struct {
        const char* body;
        // What $evil holds after the refused write: the value set just before it, or 0 where
        // nothing was set.
        float evil;
    } rows[] = {
        {"<<set $evil to 0.5>>\n<<set $evil to 0 / 0>>", 0.5f},
        {"<<set $evil to 1 / 0>>", 0.0f},
        {"<<set $evil to 0.25>>\n<<set $evil to -1 / 0>>", 0.25f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        TestEngine engine;
        GameObject& object = engine.Create("Dialogue");
        auto& storage = object.AddComponent<CustomVariableStorage>();
        auto& runner = object.AddComponent<Yarn::DialogueRunner>();
        runner._variableStorage = storage;
        runner.Add(CompileForTest(Node(row.body)));
        runner.StartDialogue();
        engine.Step(TestEngine::kStep);
        EXPECT_EQ(storage.GetValue("$evil").AsNumber(), row.evil);
        // Exactly one warning: the valid write that comes first in two of the rows must not cause
        // one.
        ASSERT_EQ(engine.Warnings().size(), 1u);
        EXPECT_NE(engine.Warnings()[0].find("$evil cannot be set to"), std::string::npos)
            << engine.Warnings()[0];
        EXPECT_TRUE(engine.Errors().empty());
    }
}

TEST_F(CustomVariableStorageTest, ATextTooLongToSaveIsRefusedAndASavedNaNReadsAsZero) {
    _storage.SetString("$name", "Mara");
    _storage.SetString("$name", std::string(CustomVariableStorage::kMaxTextBytes + 1, 'x'));
    EXPECT_EQ(_storage.GetValue("$name").AsString(), "Mara");
    ASSERT_EQ(_engine.Warnings().size(), 1u);
    EXPECT_NE(_engine.Warnings()[0].find("cannot hold a text of"), std::string::npos);
    // The limit is inclusive: a text of exactly kMaxTextBytes is stored, while one byte more was
    // refused above.
    _storage.SetString("$name", std::string(CustomVariableStorage::kMaxTextBytes, 'x'));
    EXPECT_EQ(_storage.GetValue("$name").AsString().size(), CustomVariableStorage::kMaxTextBytes);

    // A tampered save with a NaN in a number's place.
    SavePrefs::SetString("YARN_VARIABLE_TYPE_$evil", "Number");
    // Written straight to the prefs, past the refusal in the storage's setters, so the read itself
    // has to turn the NaN into 0.
    SavePrefs::SetFloat("YARN_VARIABLE_$evil", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(_storage.GetValue("$evil").AsNumber(), 0.0f);
}

class VariableListenerTest : public CustomVariableStorageTest {
protected:
    VariableListenerTest() {
        _listener._variableStorage = _storage;
        _listener._floatVariable = &_float;
        _listener._stringVariable = &_string;
        _listener._boolVariable = &_bool;
        // Kept disabled until a test has set _key, because enabling is what makes the listener
        // copy the current value.
        _listener.SetEnabled(false);
    }

    VariableListener& _listener = _engine.Create("Listener").AddComponent<VariableListener>();
    FloatVariable _float;
    StringVariable _string;
    BoolVariable _bool;
};

TEST_F(VariableListenerTest, MirrorsOnlyTheVariableOfTheValuesKindWhenEnabledAndOnEachWriteOfItsKey) {
    // A start value other than 0 proves that enabling overwrote it, and that the 0 seen below
    // isn't just the variable's default.
    _float.SetValue(-1.0f);
    _listener._key = "$evil";
    _listener.SetEnabled(true);
    EXPECT_EQ(_float.Value(), 0.0f);  // never written: the number 0

    _storage.SetNumber("$evil", 0.75f);
    _storage.SetNumber("$Evil", 0.1f);  // another name (case counts)
    EXPECT_EQ(_float.Value(), 0.75f);

    // The same key changes kind here: only the bool variable follows, and the float keeps 0.75
    // from the last number instead of being reset.
    _storage.SetBool("$evil", true);
    EXPECT_TRUE(_bool.Value());
    EXPECT_EQ(_float.Value(), 0.75f);
    EXPECT_EQ(_string.Value(), "");

    _listener.SetEnabled(false);
    // Still the listener's key, but a disabled listener no longer follows writes, so the string
    // variable stays empty.
    _storage.SetString("$evil", "gone");
    EXPECT_EQ(_string.Value(), "");
}

}  // namespace
