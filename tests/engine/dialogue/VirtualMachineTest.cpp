/*
 * Drives the virtual machine one event at a time. A script is compiled and handed to the machine,
 * Start picks the node, and each Continue returns the next event, whose details are then read from
 * the machine. After an Options event a selection has to be made before Continue goes on. The last
 * two tests play whole scripts through RunScript instead, lending it fixture members so they can
 * look at the calls made or the values left behind.
 */
#include "engine/dialogue/VirtualMachine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

class VirtualMachineTest : public testing::Test {
protected:
    VirtualMachineTest() {
        _log.SetCapture(true);
        _log.SetEcho(false);
    }

    // The program is handed over even when it is null after a failed compile; the result lets
    // ASSERT_TRUE end the test before the machine is started.
    bool Load(std::string_view source) {
        Yarn::CompileResult result = Yarn::Compiler::Compile("Test.yarn", source);
        _machine.SetProgram(result.program);
        return result.program != nullptr;
    }

    Log _log;
    Log::Scope _scope{_log};
    Yarn::InMemoryVariableStorage _storage;
    Yarn::Library _library;
    // Declared last because it is built from _storage and _library, and members are initialized in
    // the order they are declared.
    Yarn::VirtualMachine _machine{_storage, _library};
};

TEST_F(VirtualMachineTest, DeliversLinesWithTheirHashtagsAndWaitsToBeContinued) {
    ASSERT_TRUE(Load(Node("Hello there. #line:abc #happy\nSecond.")));
    ASSERT_TRUE(_machine.Start("Start"));
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::Line);
    EXPECT_EQ(_machine.Line().text, "Hello there.");
    // Tags come without their '#', in the order written, and the line's text has lost the space
    // before the first one.
    EXPECT_EQ(std::vector<std::string>(_machine.Line().tags.begin(), _machine.Line().tags.end()),
              (std::vector<std::string>{"line:abc", "happy"}));
    EXPECT_EQ(_machine.CurrentNode(), "Start");
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::Line);
    EXPECT_EQ(_machine.Line().text, "Second.");
    EXPECT_TRUE(_machine.Line().tags.empty());
    // The end of the node is an event of its own, before the end of the dialogue. Continuing after
    // that repeats DialogueComplete and logs no error.
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::NodeComplete);
    EXPECT_EQ(_machine.CompletedNode(), "Start");
    EXPECT_EQ(_machine.Continue(), Yarn::DialogueEvent::DialogueComplete);
    EXPECT_FALSE(_machine.IsRunning());
    EXPECT_EQ(_machine.Continue(), Yarn::DialogueEvent::DialogueComplete);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0u);
}

TEST_F(VirtualMachineTest, WaitsForASelectionBeforeGoingOn) {
    ASSERT_TRUE(Load(Node("-> A #opt\n    Picked A.\n-> B\n    Picked B.")));
    ASSERT_TRUE(_machine.Start("Start"));
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::Options);
    ASSERT_EQ(_machine.Options().size(), 2u);
    EXPECT_EQ(_machine.Options()[0].tags.size(), 1u);
    EXPECT_TRUE(_machine.IsWaitingForOption());

    // Continuing too early is reported but not fatal: the same event comes back and the choice
    // stays open.
    EXPECT_EQ(_machine.Continue(), Yarn::DialogueEvent::Options);
    EXPECT_EQ(_log.Messages(LogLevel::Error),
              std::vector<std::string>{"Yarn: choose one of the options before the dialogue can go on"});
    // Two options allow the indexes 0 and 1. Refusing 2 leaves the machine waiting, so 1 is still
    // accepted; after that nothing is waiting, and even the valid index 0 is refused.
    EXPECT_FALSE(_machine.SelectOption(2));
    ASSERT_TRUE(_machine.SelectOption(1));
    EXPECT_FALSE(_machine.SelectOption(0));
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::Line);
    EXPECT_EQ(_machine.Line().text, "Picked B.");
}

TEST_F(VirtualMachineTest, StopEndsTheDialogueAndStartingAnUnknownNodeFails) {
    ASSERT_TRUE(Load(Node("One.\nTwo.")));
    ASSERT_TRUE(_machine.Start("Start"));
    ASSERT_EQ(_machine.Continue(), Yarn::DialogueEvent::Line);
    // Stops with 'Two.' still to come, so the next Continue shows that it is dropped.
    _machine.Stop();
    EXPECT_FALSE(_machine.IsRunning());
    EXPECT_EQ(_machine.Continue(), Yarn::DialogueEvent::DialogueComplete);

    EXPECT_FALSE(_machine.Start("Missing"));
    EXPECT_EQ(_log.Messages(LogLevel::Error),
              std::vector<std::string>{"Yarn: there is no node named 'Missing' to start the dialogue"});
}

TEST_F(VirtualMachineTest, AFunctionThatThrowsEndsTheDialogueWithoutThrowing) {
    // The return type is written out because a body that only throws would otherwise be deduced as
    // void.
    _library.Register("explode", 0, [](std::span<const Yarn::Value>) -> Yarn::Value {
        throw std::runtime_error("out of fuses");
    });
    ASSERT_TRUE(Load(Node("{explode()}")));
    ASSERT_TRUE(_machine.Start("Start"));
    EXPECT_EQ(_machine.Continue(), Yarn::DialogueEvent::Error);
    EXPECT_EQ(_machine.ErrorMessage(), "Test.yarn:3: the function 'explode' failed: out of fuses");
    EXPECT_FALSE(_machine.IsRunning());
}

TEST_F(VirtualMachineTest, BothSidesOfAndAndOrAreAlwaysEvaluated) {
    std::vector<std::string> calls;
    // Records its argument and returns it unchanged, so the script's result and the order of calls
    // can be checked separately.
    _library.Register("note", 1, [&](std::span<const Yarn::Value> arguments) {
        calls.push_back(arguments[0].AsString());
        return arguments[0];
    });
    EXPECT_EQ(
        RunScript(Node("{note(false) and note(true)} {note(true) or note(false)}"), {}, &_library, &_storage),
        "LINE False True\nEND");
    // Stopping early would leave just "False" and "True", since the left side already decides both
    // expressions.
    EXPECT_EQ(calls, (std::vector<std::string>{"False", "True", "True", "False"}));
}

TEST_F(VirtualMachineTest, VariablesGoThroughTheStorageWithTheirDollarSign) {
    _storage.SetNumber("$gold", 4);
    EXPECT_EQ(RunScript(Node("<<set $gold += 1>>\n<<set $name to \"Mara\">>"), {}, nullptr, &_storage),
              "END");
    // The script read the 4 stored from C++ and wrote 5 back to the same storage.
    EXPECT_EQ(_storage.GetValue("$gold").AsNumber(), 5.0f);
    EXPECT_EQ(_storage.GetValue("$name").Text(), "Mara");
    // The dollar sign is part of the stored name, so a lookup without it finds nothing.
    EXPECT_EQ(_storage.GetValue("gold").Kind(), Yarn::ValueKind::Null);
}

}  // namespace
