#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueViewBase.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/Library.h"
#include "engine/dialogue/VariableStorageBehaviour.h"
#include "engine/dialogue/VirtualMachine.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/routines/Routine.h"

class Engine;

namespace Yarn {

class DialogueTracer;

// Plays dialogue programs in a scene: lines and options go to the view `_dialogueUI`, commands
// to the handlers registered by name, variables to `_variableStorage` (a dialogue without one
// keeps its variables in memory until the runner is cleared).
//
// Commands: the text is split at every space; the first word picks the handler, the other words
// are its parameters. A plain handler runs and the dialogue goes on; a blocking one holds the
// dialogue until it calls its completion (once; later calls and calls after Stop do nothing).
// "wait <seconds>" is built in (game time, '.' as the decimal point). A command whose second word
// names an active object with components that declare it (ObjectCommands) goes to them. Any other
// command goes to the view's RunCommand as its whole text, and a line with no view goes on at once. The
// runner registers `visited(node)`: true once the node has completed in this runner.
//
// The programs of `_yarnPrograms` (assets named by content) are added when the runner wakes; code
// adds others with Add. Nothing starts by itself: call StartDialogue. Failures inside handlers are
// logged and the dialogue goes on; nothing is thrown to the caller. Every callback the runner hands
// out (line finished, option selected, command completed) may be called at any time, even after
// the runner is destroyed: it acts only while its runner lives and still waits for that callback.
class DialogueRunner : public Component {
public:
    static void Describe(TypeBuilder<DialogueRunner>& type);
    using CommandHandler = std::function<void(std::span<const std::string> parameters)>;
    using BlockingCommandHandler =
        std::function<void(std::span<const std::string> parameters, std::function<void()> onComplete)>;

    std::string _startNode = "Start";
    Handle<VariableStorageBehaviour> _variableStorage;
    Handle<DialogueViewBase> _dialogueUI;
    std::vector<YarnProgram*> _yarnPrograms;

    DialogueRunner();
    DialogueRunner(const DialogueRunner& other);

    void Add(std::shared_ptr<const Program> program);
    void StartDialogue() { StartDialogue(_startNode); }
    void StartDialogue(std::string_view node);
    void Stop();
    void Clear();
    bool IsDialogueRunning() const { return _machine.IsRunning(); }
    // The node the dialogue is in (empty when none has started).
    std::string_view CurrentNodeName() const { return _machine.CurrentNode(); }

    // The runner's part of the engine's state hash: where it stands and whether it runs.
    void AddToStateHash(StateHash& hash) const override;

    // Live reload: swaps every program of this runner compiled from the script `file` for `program`.
    // A dialogue playing one of them starts again at the node it was in (at the start node when the
    // new script has no such node) without ending first: the view is not told the dialogue ended,
    // so the scene around it stays, and a line or option it still shows answers nothing. True when
    // a dialogue restarted.
    bool ReplaceProgram(std::string_view file, const std::shared_ptr<const Program>& program);

    // Refused, with an error in the log, when the name has a handler already (of either kind).
    bool AddCommandHandler(std::string name, CommandHandler handler);
    bool AddBlockingCommandHandler(std::string name, BlockingCommandHandler handler);
    // Removing a name without a handler does nothing.
    void RemoveCommandHandler(std::string_view name);

    // The functions scripts may call; the game registers its own here.
    Library& Functions() { return _library; }

protected:
    void Awake() override;
    void OnDestroy() override { Stop(); }

private:
    // The storage the machine sees: the component when there is one, memory otherwise.
    class Storage : public VariableStorage {
    public:
        explicit Storage(DialogueRunner& runner) : _runner(runner) {}
        Value GetValue(std::string_view name) const override { return Target().GetValue(name); }
        void SetValue(std::string_view name, const Value& value) override { Target().SetValue(name, value); }
        void ResetToDefaults() override { Target().ResetToDefaults(); }

    private:
        VariableStorage& Target() const;
        DialogueRunner& _runner;
    };
    struct Handler {
        CommandHandler plain;
        BlockingCommandHandler blocking;
    };

    void RegisterVisited();
    bool AddHandler(std::string name, Handler handler);
    void Advance();
    void Deliver(DialogueEvent event);
    // The engine's dialogue tracer while a program plays, else null; Trace tells it what `event`
    // reached.
    DialogueTracer* Tracer() const;
    void Trace(DialogueEvent event);
    void RunCommand(std::string_view text);
    bool RunObjectCommand(Engine& engine, std::span<const std::string> words);
    Routine WaitThenContinue(double seconds, std::uint32_t token);
    // A completion for what is being waited for now: valid once, and only in this dialogue.
    std::uint32_t BeginWait() { return ++_waitToken; }
    bool IsWaitingFor(std::uint32_t token) const { return _waiting && token == _waitToken; }
    bool EndWait(std::uint32_t token);
    // The completion handed to a view or a blocking handler for the wait `token`. It reaches the
    // runner through a handle, never `this`: kept by a handler on an asset or a view that outlives
    // the dialogue, it does nothing once the runner is destroyed, and nothing to a later wait.
    std::function<void()> Completion(std::uint32_t token);

    Storage _storage{*this};
    InMemoryVariableStorage _memory;
    Library _library;
    VirtualMachine _machine{_storage, _library};
    std::vector<std::shared_ptr<const Program>> _programs;
    std::unordered_map<std::string, Handler> _handlers;
    std::unordered_set<std::string> _visited;
    std::vector<std::string> _words;
    std::uint32_t _waitToken = 0;
    bool _waiting = false;
    bool _advancing = false;
    bool _advanceAgain = false;
};

}  // namespace Yarn
