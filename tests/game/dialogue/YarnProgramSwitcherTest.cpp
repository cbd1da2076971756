/*
 * Drives a YarnProgramSwitcher through the shared program variable and watches what reaches the
 * dialogue runner: the lines in the transcript, the pings a listener answers, and the runner
 * published in its variable. The fixture wires the listener; a test then writes its scripts, sets
 * the program and calls Switcher(), which starts playing at once. With lines held, a script stops
 * at each line until the test runs the stored completion.
 */
#include "game/dialogue/YarnProgramSwitcher.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/data/Resources.h"

#include "game/dialogue/DialogueCommandListener.h"

#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

// Answers <<ping>> and counts the calls.
class PingListener : public DialogueCommandListener {
public:
    std::string CommandString() const override { return "ping"; }
    void PerformCommand(std::span<const std::string> /*parameters*/) override { ++pings; }
    int pings = 0;
};

class YarnProgramSwitcherTest : public testing::Test {
protected:
    // The content root has to be the data folder before Program() compiles anything, since scripts
    // are named relative to it. The listener's object stays inactive until its runner variable is
    // set, so it is not enabled half wired.
    YarnProgramSwitcherTest() {
        _engine.Module<Resources>().SetContentRoot(_engine.dataFolder());
        _current = &_engine.Module<AssetDatabase>().Create<YarnProgramVariable>("CurrentProgram");
        GameObject& listeners = _engine.Create("Listeners");
        listeners.SetActive(false);
        _ping = listeners.AddComponent<PingListener>();
        _ping->_dialogueRunner = &_dialogue.runnerVariable;
        listeners.SetActive(true);
    }

    // A program asset compiled from a one-node script.
    Yarn::YarnProgram& Program(const std::string& name, const std::string& body) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Compile() reads it.
        std::ofstream(_engine.dataFolder() + "/" + name + ".yarn") << Node(body);
        auto& program = _engine.Module<AssetDatabase>().Create<Yarn::YarnProgram>(name);
        program._script = name + ".yarn";
        EXPECT_TRUE(program.Compile());
        return program;
    }

    // Set `_current` before calling this: activating the object makes the switcher play the
    // variable's present value.
    YarnProgramSwitcher& Switcher() {
        GameObject& object = _engine.Create("Switcher");
        object.SetActive(false);
        auto& switcher = object.AddComponent<YarnProgramSwitcher>();
        switcher._reference._variable = _current;
        switcher._dialogueRunner = _dialogue.runner;
        switcher._dialogueRunnerVariable = &_dialogue.runnerVariable;
        object.SetActive(true);
        return switcher;
    }

    // Declared before `_dialogue`, which is built from it and has to be destroyed first.
    TestEngine _engine;
    DialogueTestScene _dialogue{_engine};
    YarnProgramVariable* _current = nullptr;
    Handle<PingListener> _ping;
};

// Lines wait for the chat, as in the game: each test releases them by hand.
TEST_F(YarnProgramSwitcherTest, EachSwitchRestartsTheRunnerAndEveryHandlerRunsOncePerCommand) {
    Yarn::YarnProgram& first = Program("First", "First line.\n<<ping>>");
    Yarn::YarnProgram& second = Program("Second", "Second line.\n<<ping>>");
    Yarn::YarnProgram& third = Program("Third", "<<ping>>\nThird line.");
    _dialogue.view.holdLines = true;
    auto finishLine = [&] {
        // Moved out before the call because resuming the script may deliver another line, and
        // RunLine would then overwrite `held` while it is running.
        std::function<void()> held = std::move(_dialogue.view.held);
        held();
    };
    _current->SetValue(&first);
    YarnProgramSwitcher& switcher = Switcher();
    EXPECT_EQ(_dialogue.runnerVariable.Value(), Handle<Yarn::DialogueRunner>(_dialogue.runner));
    finishLine();
    EXPECT_EQ(_ping->pings, 1);

    _current->SetValue(&first);  // the same program: no change, nothing restarts
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{"First line."});

    _current->SetValue(&second);
    finishLine();
    // The third script pings before its first line, before the runner is published again: the
    // listener is still attached to this runner from the last switch.
    _current->SetValue(&third);
    EXPECT_EQ(_dialogue.view.transcript,
              (std::vector<std::string>{"First line.", "Second line.", "Third line."}));
    // One ping from each script: the first two after a released line, the third as soon as its
    // program was set.
    EXPECT_EQ(_ping->pings, 3);

    switcher.SetEnabled(false);
    switcher.SetEnabled(true);  // enabled anew: the start node again
    EXPECT_EQ(_dialogue.view.transcript.size(), 4u);
    EXPECT_EQ(_ping->pings, 4);
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});  // never two handlers for "ping"
}

TEST_F(YarnProgramSwitcherTest, NoProgramStopsAndClearsTheRunnerAndPublishesNothing) {
    Yarn::YarnProgram& program = Program("Held", "<<ping>>\nWaiting.\nNever reached.");
    _dialogue.view.holdLines = true;
    _current->SetValue(&program);
    Switcher();
    EXPECT_TRUE(_dialogue.runner.IsDialogueRunning());
    // Emptied by hand so that the last check means something: if the switch to no program
    // published the runner again, the variable would no longer be empty.
    _dialogue.runnerVariable.SetValue(Handle<Yarn::DialogueRunner>());
    _current->SetValue(nullptr);
    EXPECT_FALSE(_dialogue.runner.IsDialogueRunning());
    EXPECT_EQ(_dialogue.runnerVariable.Value(), Handle<Yarn::DialogueRunner>());
}

}  // namespace
