/*
 * Plays small scripts through a dialogue runner and checks what reaches the view, the command
 * handlers, the variable storage and the coverage tracer. A script is compiled, added to the
 * runner and started; the runner then goes on by itself until a line, a choice, a blocking command
 * or a wait holds it, and the matching callback or enough frames let it continue. The view turns
 * each call into a string in one list, so comparing that list checks both content and order.
 * Several tests keep callbacks and call them late or twice, because a stale one must never move
 * the dialogue.
 */
#include "engine/dialogue/DialogueRunner.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/DialogueTracer.h"
#include "engine/dialogue/ObjectCommands.h"
#include "engine/dialogue/StoryCoverage.h"

#include "tests/engine/dialogue/ScriptRun.h"
#include "tests/support/TestEngine.h"

namespace {

// A view that writes down what it is shown. Lines are finished at once unless `holdLines`; options
// are answered with `choice`.
class RecordingView : public Yarn::DialogueViewBase {
public:
    void DialogueStarted() override { events.push_back("START"); }
    // The delivered text is copied into a string of its own, so the record does not depend on how
    // long the runner keeps the text behind it.
    void RunLine(const Yarn::DeliveredText& line, std::function<void()> onFinished) override {
        events.push_back("LINE " + std::string(line.text));
        if (holdLines) {
            // Only the newest callback is kept: the next held line replaces it. A test that needs
            // an older one must copy it first.
            pending = std::move(onFinished);
        } else {
            // The line is finished while RunLine is still being called, so the runner has to
            // accept completion before its own call to the view returns.
            onFinished();
        }
    }
    // The texts are joined with single spaces, as in "OPTIONS A B", so scripts here use one-word
    // options to keep the record unambiguous.
    void RunOptions(std::span<const Yarn::DeliveredText> options,
                    std::function<void(std::size_t)> onSelected) override {
        std::string event = "OPTIONS";
        for (const Yarn::DeliveredText& option : options) {
            event += " " + std::string(option.text);
        }
        events.push_back(event);
        if (holdOptions) {
            pendingSelection = std::move(onSelected);
        } else {
            // The answer is a zero-based index and is not checked against the number of options:
            // with A and B offered, 1 picks B.
            onSelected(choice);
        }
    }
    // Reached only by commands that nothing else took; the text is the whole command, name and
    // parameters together.
    void RunCommand(std::string_view text) override { events.push_back("UNANSWERED " + std::string(text)); }
    void DialogueComplete() override { events.push_back("COMPLETE"); }

    std::vector<std::string> events;
    bool holdLines = false;
    bool holdOptions = false;
    std::size_t choice = 0;
    std::function<void()> pending;
    std::function<void(std::size_t)> pendingSelection;
};

class DialogueRunnerTest : public testing::Test {
protected:
    // The references are bound in the order the members are declared below, so the engine must
    // stay first, then the object, then its components. Reordering the members would use the
    // engine before it is built.
    DialogueRunnerTest()
        : _object(_engine.Create("Dialogue")),
          _view(_object.AddComponent<RecordingView>()),
          _runner(_object.AddComponent<Yarn::DialogueRunner>()) {
        _runner._dialogueUI = _view;
    }

    // Adds to what the runner already holds. A test that wants to load a script again calls
    // Clear() first.
    void Load(std::string_view source) { _runner.Add(CompileForTest(source)); }

    TestEngine _engine;
    GameObject& _object;
    RecordingView& _view;
    Yarn::DialogueRunner& _runner;
};

// The script covers each kind of delivery in one run. visited("Start") is False while Start is
// still being played and True in Next, so a node counts as visited once it has been left.
TEST_F(DialogueRunnerTest, DeliversLinesOptionsAndCommandsToTheViewAndHandlers) {
    Load(
        "title: Start\n---\nHello.\n<<face Happy  now>>\n<<win>>\n-> A\n-> B\n    Picked B.\n"
        "Visited: {visited(\"Start\")}\n[[Next]]\n===\ntitle: Next\n---\nVisited: "
        "{visited(\"Start\")}\n===\n");
    std::vector<std::vector<std::string>> faces;
    ASSERT_TRUE(_runner.AddCommandHandler("face", [&](std::span<const std::string> parameters) {
        faces.emplace_back(parameters.begin(), parameters.end());
    }));
    _view.choice = 1;
    // No frame is stepped in this test: nothing holds the dialogue, so the whole script has played
    // by the time this returns.
    _runner.StartDialogue();
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE Hello.", "UNANSWERED win", "OPTIONS A B",
                                                      "LINE Picked B.", "LINE Visited: False",
                                                      "LINE Visited: True", "COMPLETE"}));
    // Split at every space: two spaces make an empty word.
    EXPECT_EQ(faces, (std::vector<std::vector<std::string>>{{"Happy", "", "now"}}));
    EXPECT_FALSE(_runner.IsDialogueRunning());
    EXPECT_TRUE(_engine.Errors().empty());
}

TEST_F(DialogueRunnerTest, ALineHoldsTheDialogueUntilTheViewFinishesIt) {
    Load("title: Start\n---\nOne.\nTwo.\n===\n");
    _view.holdLines = true;
    _runner.StartDialogue();
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE One."}));
    // A copy is needed because finishing the first line makes the view store the second line's
    // callback in `pending`. The repeated call below is therefore truly the first line's, and
    // would skip "Two." if it still counted.
    std::function<void()> finishOne = _view.pending;
    finishOne();
    finishOne();  // a second call does nothing
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE One.", "LINE Two."}));
    // Stop() itself brings the COMPLETE event; the held line's callback adds nothing after it.
    _runner.Stop();
    _view.pending();  // too late: the dialogue is over
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE One.", "LINE Two.", "COMPLETE"}));
}

TEST_F(DialogueRunnerTest, BlockingHandlersHoldTheDialogueUntilTheyComplete) {
    Load("title: Start\n---\n<<sign now>>\nAfter sign.\n<<sign later>>\nAfter later.\n===\n");
    std::function<void()> later;
    // The script uses one handler in both ways: "now" completes before the handler returns,
    // "later" keeps the callback, and the dialogue stays on that command until the test calls it.
    _runner.AddBlockingCommandHandler(
        "sign", [&](std::span<const std::string> parameters, std::function<void()> onComplete) {
            if (parameters[0] == "now") {
                onComplete();
            } else {
                later = onComplete;
            }
        });
    _runner.StartDialogue();
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE After sign."}));
    later();
    EXPECT_EQ(_view.events,
              (std::vector<std::string>{"START", "LINE After sign.", "LINE After later.", "COMPLETE"}));
}

TEST_F(DialogueRunnerTest, ASecondHandlerForANameIsRefusedAndRemovedNamesReachTheView) {
    Load("title: Start\n---\n<<face Sad>>\n===\n");
    int first = 0;
    EXPECT_TRUE(_runner.AddCommandHandler("face", [&](std::span<const std::string>) { ++first; }));
    // Plain and blocking handlers share one set of names, so the second is refused although it is
    // of the other kind. The first stays in place, as the count of 1 after the run shows.
    EXPECT_FALSE(_runner.AddBlockingCommandHandler(
        "face", [](std::span<const std::string>, std::function<void()>) {}));
    EXPECT_EQ(
        _engine.Errors(),
        std::vector<std::string>{"Yarn: the command 'face' already has a handler; the new one is not added"});
    _runner.StartDialogue();
    EXPECT_EQ(first, 1);
    _runner.RemoveCommandHandler("face");
    _runner.RemoveCommandHandler("never-added");
    _runner.StartDialogue();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(_view.events.back(), "COMPLETE");
    // COMPLETE closes the second run, so the command, now without a handler, is the event just
    // before it.
    EXPECT_EQ(_view.events[_view.events.size() - 2], "UNANSWERED face Sad");
}

TEST_F(DialogueRunnerTest, WaitPausesForGameSecondsAndABadWaitIsLoggedAndSkipped) {
    Load("title: Start\n---\n<<wait x>>\nBefore.\n<<wait 0.5>>\nAfter.\n===\n");
    _runner.StartDialogue();
    EXPECT_EQ(_engine.Errors(),
              std::vector<std::string>{"Yarn: <<wait x>> needs one number of seconds, like <<wait 1.5>>"});
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE Before."}));
    _engine.StepFrames(20);
    EXPECT_EQ(_view.events.size(), 2u);
    _engine.StepFrames(20);
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE Before.", "LINE After.", "COMPLETE"}));
}

TEST_F(DialogueRunnerTest, VariablesGoToTheStorageComponentWhenThereIsOne) {
    class Storage : public Yarn::VariableStorageBehaviour {
    public:
        // Answers 40 even after a write, because SetValue only records. The write of 42 thus shows
        // that the runner read 40 from here and added 2.
        Yarn::Value GetValue(std::string_view name) const override {
            return name == "$evil" ? Yarn::Value::Number(40) : Yarn::Value::Null();
        }
        void SetValue(std::string_view name, const Yarn::Value& value) override {
            writes.push_back(std::string(name) + "=" + value.AsString());
        }
        void ResetToDefaults() override {}
        std::vector<std::string> writes;
    };
    // Being on the same object is not enough: until the component is assigned to the runner below,
    // the first run keeps its variables in memory, where the unset $evil counts as 0 and becomes
    // 2.
    Storage& storage = _object.AddComponent<Storage>();
    Load("title: Start\n---\n<<set $evil += 2>>\nEvil: {$evil}\n===\n");
    _runner.StartDialogue();
    EXPECT_EQ(storage.writes, std::vector<std::string>{});  // no storage set yet: memory is used
    EXPECT_EQ(_view.events[1], "LINE Evil: 2");
    // Assigned between two runs, the storage is in use from the next start.
    _runner._variableStorage = storage;
    _runner.StartDialogue();
    EXPECT_EQ(storage.writes, std::vector<std::string>{"$evil=42"});
    EXPECT_EQ(_view.events.back(), "COMPLETE");
}

}  // namespace

namespace {

// Keeps the words of each call as one list, so a test sees both how often it was called and with
// what.
class WordsProbe : public Component {
public:
    void SetInt(std::span<const std::string> words) { received.emplace_back(words.begin(), words.end()); }
    std::vector<std::vector<std::string>> received;
};

// The second word of the command names the object, and the component gets only the words after it:
// "set_int Score 5 more" arrives as "5" and "more". With no active object of that name, or no
// component that declares the command, the command goes on to the view.
TEST_F(DialogueRunnerTest, ACommandNamingAnActiveObjectGoesToTheComponentsThatDeclareIt) {
    // The command is declared once for the component type, on the engine's module, not for each
    // object.
    _engine.Module<Yarn::ObjectCommands>().Declare<WordsProbe, &WordsProbe::SetInt>("set_int");
    GameObject& parent = _engine.Create("Holder");
    // Score is a child, so the search has to look below the top-level objects.
    WordsProbe& probe = _engine.Create("Score", &parent).AddComponent<WordsProbe>();
    GameObject& hidden = _engine.Create("Hidden");
    hidden.AddComponent<WordsProbe>();
    // The hidden object has the right component, so being inactive is the one thing that keeps the
    // command from it.
    hidden.SetActive(false);
    Load(
        "title: Start\n---\n<<set_int Score 5 more>>\n<<set_int Hidden 1>>\n<<set_int Nobody 2>>\n<<other "
        "Score>>\n===\n");
    _runner.StartDialogue();
    EXPECT_EQ(probe.received, (std::vector<std::vector<std::string>>{{"5", "more"}}));
    EXPECT_EQ(_view.events,
              (std::vector<std::string>{"START", "UNANSWERED set_int Hidden 1", "UNANSWERED set_int Nobody 2",
                                        "UNANSWERED other Score", "COMPLETE"}));
}

}  // namespace

namespace {

TEST_F(DialogueRunnerTest, StopEndsTheDialogueAndClearForgetsProgramsUntilOneIsAddedAgain) {
    const char* script = "title: Start\n---\nOne.\nTwo.\n===\n";
    Load(script);
    _view.holdLines = true;
    _runner.StartDialogue();
    _runner.Stop();
    EXPECT_FALSE(_runner.IsDialogueRunning());
    // Calling an empty std::function throws, so the test stops here if the view was never handed a
    // callback.
    ASSERT_TRUE(_view.pending);
    _view.pending();  // the view finishing the stopped line must not bring the dialogue back
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE One.", "COMPLETE"}));

    _runner.Clear();
    _view.events.clear();
    _runner.StartDialogue();
    EXPECT_FALSE(_runner.IsDialogueRunning());
    // A start that finds no node reports an error and sends the view nothing, not even START.
    EXPECT_TRUE(_view.events.empty());
    EXPECT_EQ(_engine.Errors(),
              (std::vector<std::string>{"Yarn: there is no node named 'Start' to start the dialogue"}));

    Load(script);
    _view.holdLines = false;
    _runner.StartDialogue();
    EXPECT_EQ(_view.events, (std::vector<std::string>{"START", "LINE One.", "LINE Two.", "COMPLETE"}));
}

// A callback kept past its runner's life (a command handler left on an asset, a view outliving
// its dialogue) does nothing when called: not to the freed runner, and not to the runner that took
// its place. The sanitizer build catches the first; the second shows as a held dialogue going on.
TEST(DialogueRunnerLifetime, CallbacksKeptPastTheirRunnerDoNothing) {
    // What the first runner is waiting for when it is destroyed: a line, a choice or a blocking
    // command.
    enum class Kept { Line, Options, Command };
    for (const Kept kept : {Kept::Line, Kept::Options, Kept::Command}) {
        SCOPED_TRACE(static_cast<int>(kept));
        TestEngine engine;
        RecordingView& view = engine.Create("View").AddComponent<RecordingView>();
        view.holdLines = true;
        view.holdOptions = true;
        std::function<void()> signCompletion;
        // Both runners share the view, the script and `signCompletion`. A stale callback that
        // reached the second runner would thus show in the same list of events.
        auto makeRunner = [&](const char* name) -> Yarn::DialogueRunner& {
            auto& runner = engine.Create(name).AddComponent<Yarn::DialogueRunner>();
            runner._dialogueUI = view;
            runner.Add(CompileForTest("title: Start\n---\n<<sign>>\nOne.\n-> A\n-> B\nTwo.\n===\n"));
            runner.AddBlockingCommandHandler(
                "sign", [&](std::span<const std::string>, std::function<void()> onComplete) {
                    signCompletion = std::move(onComplete);
                });
            return runner;
        };

        Yarn::DialogueRunner& first = makeRunner("First");
        first.StartDialogue();
        // Copied now, because the second runner's <<sign>> will overwrite `signCompletion`. In the
        // other two cases the first runner is moved on to its line, and for the options past that
        // line too.
        std::function<void()> keptCompletion = signCompletion;
        if (kept != Kept::Command) {
            signCompletion();
            keptCompletion = view.pending;
        }
        if (kept == Kept::Options) {
            view.pending();
        }
        // Empty unless the first runner got as far as its options; it is called in that case only.
        std::function<void(std::size_t)> keptSelection = view.pendingSelection;
        engine.Destroy(first.gameObject());
        engine.StepFrames(1);

        Yarn::DialogueRunner& second = makeRunner("Second");
        second.StartDialogue();
        // Taken after the second runner has started and stopped at its own <<sign>>, so anything
        // written by the destruction or the new start is already in it, and a difference can come
        // only from the kept callback.
        const std::vector<std::string> before = view.events;
        if (kept == Kept::Options) {
            keptSelection(0);
        } else {
            keptCompletion();
        }
        EXPECT_EQ(view.events, before);
        EXPECT_TRUE(second.IsDialogueRunning());
        signCompletion();  // the second runner's own completion still works
        EXPECT_EQ(view.events.back(), "LINE One.");
    }
}

}  // namespace

// Story coverage traced from a runner as it plays: each column counts its own runs; a node that only
// jumps on counts; an option counts once chosen, not when offered; a script compiled again for a
// second run adds nothing to the catalogue; what no run reached is listed where it is written.
TEST_F(DialogueRunnerTest, TracedPlayCountsNodesLinesAndChosenOptionsPerColumn) {
    // Four nodes, four lines and two options make the ten items checked below. Each run takes one
    // of the two options, and no link leads to Never.
    constexpr const char* kScript =
        "title: Start\n---\nHello.\n-> Stay\n    Stayed.\n-> Go\n    [[Hop]]\n===\n"
        "title: Hop\n---\n[[End]]\n===\n"
        "title: End\n---\nBye {$name}.\n===\n"
        "title: Never\n---\nUnseen.\n===\n";
    Yarn::StoryCoverage coverage;
    _engine.Module<Yarn::DialogueTracing>().SetTracer(&coverage);
    for (const std::size_t choice : {0u, 1u}) {
        std::shared_ptr<const Yarn::Program> program = CompileForTest(kScript);
        coverage.AddProgram(*program);
        // Chosen before the start, so that what this run reaches is counted under its own name.
        coverage.SelectColumn(choice == 0 ? "stay" : "go");
        _runner.Clear();
        _runner.Add(program);
        _view.choice = choice;
        _runner.StartDialogue();
    }
    // The coverage is a local of this test and is gone before the fixture's engine, so the engine
    // must not keep a pointer to it.
    _engine.Module<Yarn::DialogueTracing>().SetTracer(nullptr);
    // "stay" reaches Start alone, with Hello and Stayed; "go" reaches Start, Hop and End, with
    // Hello and Bye. The "any" row is the union and not the sum: Hello counts once, which gives 3
    // of 4 lines.
    EXPECT_EQ(coverage.Table(),
              "script        policy   nodes          lines          options\n"
              "Test.yarn     stay     1/4 25%        2/4 50%        1/2 50%\n"
              "              go       3/4 75%        2/4 50%        1/2 50%\n"
              "              any      3/4 75%        3/4 75%        2/2 100%\n"
              "every script  any      3/4 75%        3/4 75%        2/2 100%\n"
              "never reached:\n"
              "  Test.yarn:17: node Never\n"
              "  Test.yarn:19: line Unseen.\n");
    const nlohmann::json json = coverage.ToJson();
    ASSERT_EQ(json["scripts"].size(), 1u);
    const nlohmann::json& items = json["scripts"][0]["items"];
    ASSERT_EQ(items.size(), 10u);
    // Items follow the order of the source, so index 7 is the line at 15. Its variable appears as
    // a placeholder, not as a value, and a column that did not reach it is listed with 0.
    EXPECT_EQ(
        items[7],
        (nlohmann::json{
            {"kind", "line"}, {"line", 15}, {"text", "Bye {…}."}, {"reached", {{"stay", 0}, {"go", 1}}}}));
    EXPECT_TRUE(_engine.Errors().empty());
}
