/*
 * Tests the dialogue view together with a real runner, with both components on one object and no
 * scene file. The fixture wires up two option buttons and turns the view's events into strings in
 * one list, so a test can compare what happened and in which order. Each test loads a script,
 * starts the dialogue, and then moves it on with MarkLineComplete, a button click or stepped
 * frames. Typing speed and automatic delay are set per test, before the dialogue starts.
 */
#include "engine/dialogue/DialogueUI.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "tests/engine/dialogue/ScriptRun.h"
#include "tests/support/TestEngine.h"

namespace {

class DialogueUITest : public testing::Test {
protected:
    DialogueUITest()
        : _object(_engine.Create("Dialogue")),
          _ui(_object.AddComponent<Yarn::DialogueUI>()),
          _runner(_object.AddComponent<Yarn::DialogueRunner>()) {
        _runner._dialogueUI = _ui;
        // The label is created as a child of its button's object. Button and label share an index,
        // so _labels[1] is the text on _buttons[1].
        for (int i = 0; i < 2; ++i) {
            GameObject& option = _engine.Create("Option" + std::to_string(i));
            _buttons.push_back(&option.AddComponent<Button>());
            _labels.push_back(&_engine.Create("Label", &option).AddComponent<Text>());
            _ui._optionButtons.emplace_back(*_buttons.back());
        }
        // The listeners all append to the same list, which is what makes the order between
        // different kinds of event checkable.
        _ui.onLineUpdate.AddListener(
            HandlerList<std::string>([this](std::string text) { Record("text " + text); }));
        _ui.onLineFinishDisplaying.AddListener(HandlerList<>([this] { Record("shown"); }));
        _ui.onLineEnd.AddListener(HandlerList<>([this] { Record("line end"); }));
        _ui.onOptionsStart.AddListener(HandlerList<>([this] { Record("options"); }));
        _ui.onOptionsEnd.AddListener(HandlerList<>([this] { Record("options end"); }));
        _ui.onCommand.AddListener(
            HandlerList<std::string>([this](std::string text) { Record("command " + text); }));
        _ui.onDialogueStart.AddListener(HandlerList<>([this] { Record("start"); }));
        _ui.onDialogueEnd.AddListener(HandlerList<>([this] { Record("end"); }));
    }

    void Record(std::string event) { _events.push_back(std::move(event)); }

    // Must be called before StartDialogue, as the runner has no program until then.
    void Load(std::string_view source) { _runner.Add(CompileForTest(source)); }

    // Declared first so that the events outlive the engine, whose teardown still reports the end.
    std::vector<std::string> _events;
    // The engine stands before the references below because members are initialised in declaration
    // order and _object is created from it.
    TestEngine _engine;
    GameObject& _object;
    Yarn::DialogueUI& _ui;
    Yarn::DialogueRunner& _runner;
    std::vector<Button*> _buttons;
    std::vector<Text*> _labels;
};

TEST_F(DialogueUITest, ShowsLinesWaitsForTheTapAndOffersOptionsOnTheButtons) {
    Load("title: Start\n---\nHi.\n<<win>>\n-> Stay\n-> Go\n    Bye.\n===\n");
    _runner.StartDialogue();
    // With the default text speed the line appears in one update, and the view then waits for the
    // tap.
    EXPECT_EQ(_events, (std::vector<std::string>{"start", "text Hi.", "shown"}));
    // One tap ends the line and runs on through the command to the options, with no frame stepped
    // in between.
    _ui.MarkLineComplete();
    EXPECT_EQ(_events,
              (std::vector<std::string>{"start", "text Hi.", "shown", "line end", "command win", "options"}));
    EXPECT_TRUE(_buttons[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(_labels[0]->text(), "Stay");
    EXPECT_EQ(_labels[1]->text(), "Go");

    // Button 1 picks "Go". The same click hides both buttons and shows the body's line, so the
    // last two events are its text and "shown".
    _buttons[1]->onClick.Invoke();
    EXPECT_FALSE(_buttons[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(_buttons[1]->gameObject().activeInHierarchy());
    EXPECT_EQ(_events.back(), "shown");
    EXPECT_EQ(_events[_events.size() - 2], "text Bye.");
    _ui.MarkLineComplete();
    EXPECT_EQ(_events.back(), "end");
    EXPECT_FALSE(_runner.IsDialogueRunning());
    EXPECT_TRUE(_engine.Errors().empty());
}

TEST_F(DialogueUITest, RevealsALineCharacterByCharacterAndATapShowsItWhole) {
    Load("title: Start\n---\nAbé!\nNext.\n===\n");
    // A tenth of a second per character is six frames at 60 frames a second. Seven frames
    // therefore reveal one more character, and thirteen in total reveal the third.
    _ui._textSpeed = 0.1f;
    _runner.StartDialogue();
    EXPECT_EQ(_events, (std::vector<std::string>{"start", "text A"}));
    _engine.StepFrames(7);
    EXPECT_EQ(_events, (std::vector<std::string>{"start", "text A", "text Ab"}));
    // "é" takes two bytes in UTF-8 but must appear in one step. The full list below has no entry
    // with half a character between "Ab" and "Abé".
    _engine.StepFrames(6);
    EXPECT_EQ(_events.back(), "text Abé");
    _ui.MarkLineComplete();  // still revealing: shows the whole line, does not move on
    EXPECT_EQ(_events,
              (std::vector<std::string>{"start", "text A", "text Ab", "text Abé", "text Abé!", "shown"}));
    // Without an automatic delay a fully shown line stays until the next tap, so thirty frames add
    // nothing to the six events.
    _engine.StepFrames(30);
    EXPECT_EQ(_events.size(), 6u);
    _ui.MarkLineComplete();
    EXPECT_EQ(_events.back(), "text N");
}

}  // namespace

namespace {

TEST_F(DialogueUITest, AnAutomaticDelayGoesOnByItselfAndATapBeforeItDoesNotSkipTheNextLine) {
    _ui._autoContinueSeconds = 0.5f;
    Load("title: Start\n---\nOne.\nTwo.\nThree.\n===\n");
    _runner.StartDialogue();
    // At 60 frames a second 29 frames are about 0.483 s, and the thirtieth reaches 0.5 s.
    _engine.StepFrames(29);
    EXPECT_EQ(_events.back(), "shown") << "still on the first line before 0.5 s";
    _engine.StepFrames(1);
    EXPECT_EQ(_events[_events.size() - 2], "text Two.");

    // A tap ends "Two." early; the delay that was running for it must not also end "Three.".
    _ui.MarkLineComplete();
    EXPECT_EQ(_events[_events.size() - 2], "text Three.");
    // "Three." gets its own full delay, counted from when it appeared: still shown after 29
    // frames, ended by the thirtieth. As it is the last line, the dialogue ends with it.
    _engine.StepFrames(29);
    EXPECT_EQ(_events.back(), "shown");
    _engine.StepFrames(1);
    EXPECT_EQ(_events.back(), "end");
}

}  // namespace
