#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/DialogueViewBase.h"

#include "game/variables/DialogueRunnerVariable.h"

#include "tests/engine/dialogue/ScriptRun.h"
#include "tests/support/TestEngine.h"

// A line view for the dialogue's own tests: it writes down the lines (finished at once) and the
// commands no handler answered, and picks option `choice`.
class TranscriptView : public Yarn::DialogueViewBase {
public:
    void RunLine(const Yarn::DeliveredText& line, std::function<void()> onFinished) override {
        transcript.push_back(std::string(line.text));
        if (onLine) {
            onLine();
        }
        if (holdLines) {
            held = std::move(onFinished);
        } else {
            onFinished();
        }
    }
    void RunOptions(std::span<const Yarn::DeliveredText> /*options*/,
                    std::function<void(std::size_t)> onSelected) override {
        onSelected(choice);
    }
    void RunCommand(std::string_view text) override {
        transcript.push_back("unanswered " + std::string(text));
    }

    std::vector<std::string> transcript;
    std::size_t choice = 0;
    std::function<void()> onLine;  // called as each line arrives
    bool holdLines = false;        // keep each line's completion in `held` instead of finishing it
    std::function<void()> held;
};

// A runner with a TranscriptView on one object and the shared variable it is published in.
struct DialogueTestScene {
    explicit DialogueTestScene(TestEngine& engine, std::string name = "Dialogue")
        : object(engine.Create(std::move(name))),
          view(object.AddComponent<TranscriptView>()),
          runner(object.AddComponent<Yarn::DialogueRunner>()),
          runnerVariable(
              engine.Module<AssetDatabase>().Create<DialogueRunnerVariable>("Runner " + object.Name())) {
        runner._dialogueUI = view;
    }

    // Plays a one-node script on the runner, publishing it first (as the switcher would).
    void Play(std::string_view body) {
        runner.Stop();
        runner.Clear();
        runner.Add(CompileForTest(Node(body)));
        runnerVariable.SetValue(Handle<Yarn::DialogueRunner>(runner));
        runner.StartDialogue();
    }

    GameObject& object;
    TranscriptView& view;
    Yarn::DialogueRunner& runner;
    DialogueRunnerVariable& runnerVariable;
};
