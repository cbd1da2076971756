/*
 * Plays a script against a variable storage that lives as a component on a game object. The
 * storage keeps its values as text in a public map, so the test can attach it, run a compiled
 * script through the scripted runner, and then read the map to see exactly what the dialogue
 * wrote.
 */
#include "engine/dialogue/VariableStorageBehaviour.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/ScriptedRunner.h"

#include "tests/support/TestEngine.h"

namespace {

// A storage component as the game writes one: every value kept as text with its kind's name.
class TextStorage : public Yarn::VariableStorageBehaviour {
public:
    Yarn::Value GetValue(std::string_view name) const override {
        // A name not yet stored reads as the number 0, so $evil + 2 writes 2. A stored one would
        // read back as text with its kind in front, such as "Number:2", so the script reads $evil
        // before its first write.
        auto it = values.find(std::string(name));
        return it == values.end() ? Yarn::Value::Number(0) : Yarn::Value::String(it->second);
    }
    void SetValue(std::string_view name, const Yarn::Value& value) override {
        values[std::string(name)] = std::string(Yarn::KindName(value.Kind())) + ":" + value.AsString();
    }
    void ResetToDefaults() override {}

    std::map<std::string, std::string> values;
};

TEST(VariableStorageBehaviour, AComponentStorageServesTheDialogue) {
    TestEngine engine;
    GameObject& object = engine.Create("Storage");
    TextStorage& storage = object.AddComponent<TextStorage>();
    Yarn::CompileResult compiled = Yarn::Compiler::Compile(
        "Test.yarn", "title: Start\n---\n<<set $evil to $evil + 2>>\n<<set $mood to true>>\n===\n");
    ASSERT_NE(compiled.program, nullptr);
    Yarn::Library library;
    Yarn::ScriptedRunner runner(storage, library);
    EXPECT_EQ(runner.Run(compiled.program, "Start", {}).events, std::vector<std::string>{"END"});
    EXPECT_EQ(storage.values,
              (std::map<std::string, std::string>{{"$evil", "Number:2"}, {"$mood", "Bool:True"}}));
}

}  // namespace
