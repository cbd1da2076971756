/*
 * Plays compiled dialogue scripts. Advance asks _machine for its next event and Deliver passes it
 * to the view, a command handler or a timed wait, until something must be waited for. A wait sets
 * _waiting and takes a token from BeginWait; the completion made for that token goes through
 * EndWait back into Advance, while one left over from an earlier wait does nothing. Programs have
 * to be added, by Awake or Add, before StartDialogue can find a node in them. Stop, Clear and
 * ReplaceProgram may cut in at a wait, since each of them makes the outstanding token stale.
 */
#include "engine/dialogue/DialogueRunner.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "engine/data/TypeBuilder.h"
#include "engine/dialogue/DialogueTracer.h"
#include "engine/dialogue/ObjectCommands.h"
#include "engine/routines/Waits.h"

namespace Yarn {

namespace {

// "1.5" -> 1.5: a plain decimal number with '.' as its point, whatever the culture.
bool ParseSeconds(const std::string& text, double& seconds) {
    float value = 0.0f;
    // The character filter runs before ParseNumber, so "1e3", "inf" or a number with spaces is
    // refused whatever ParseNumber accepts. `seconds` is written only on success.
    if (text.empty() || text.find_first_not_of("0123456789.+-") != std::string::npos ||
        !ParseNumber(text, value)) {
        return false;
    }
    seconds = static_cast<double>(value);
    return true;
}

}  // namespace

DialogueRunner::DialogueRunner() {
    RegisterVisited();
}

// Copies only what is configured in content. Programs, handlers, visited nodes and in-memory
// variables start empty, and "visited" is registered anew because its function captures `this`: a
// copied library would ask the original's _visited.
DialogueRunner::DialogueRunner(const DialogueRunner& other)
    : Component(other),
      _startNode(other._startNode),
      _variableStorage(other._variableStorage),
      _dialogueUI(other._dialogueUI),
      _yarnPrograms(other._yarnPrograms) {
    RegisterVisited();
}

// Covers the node and the running flag only, so two runners at different lines of one node add the
// same values.
void DialogueRunner::AddToStateHash(StateHash& hash) const {
    hash.Add(CurrentNodeName());
    hash.AddFlag(IsDialogueRunning());
}

void DialogueRunner::Awake() {
    for (const YarnProgram* program : _yarnPrograms) {
        if (program != nullptr) {
            Add(program->GetProgram());
        }
    }
}

void DialogueRunner::RegisterVisited() {
    _library.Register("visited", 1, [this](std::span<const Value> arguments) {
        // A node enters _visited when it completes, so visited() is still false for a node during
        // its first run.
        return Value::Bool(_visited.count(arguments[0].AsString()) > 0);
    });
}

VariableStorage& DialogueRunner::Storage::Target() const {
    // Looked up on every access, so variables fall back to _memory whenever the configured storage
    // is unset or gone.
    if (VariableStorageBehaviour* storage = _runner._variableStorage.Get()) {
        return *storage;
    }
    return _runner._memory;
}

void DialogueRunner::Add(std::shared_ptr<const Program> program) {
    // Null is dropped here, which lets StartDialogue and ReplaceProgram dereference every entry
    // they find in _programs.
    if (program != nullptr) {
        _programs.push_back(std::move(program));
    }
}

void DialogueRunner::Clear() {
    // Stopping comes first so that the view hears of the end before the program is taken away.
    // Command handlers stay registered, and only _memory is reset, not a configured storage.
    Stop();
    _programs.clear();
    _machine.SetProgram(nullptr);
    _visited.clear();
    _memory.ResetToDefaults();
}

void DialogueRunner::StartDialogue(std::string_view node) {
    // Ends a running dialogue first, so the view gets DialogueComplete for the old one before
    // DialogueStarted for the new one.
    Stop();
    for (const std::shared_ptr<const Program>& program : _programs) {
        // Programs are searched in the order they were added, so the first one holding the node
        // wins. If none does, the machine keeps the program it had and Start decides.
        if (program->FindNode(node) != nullptr) {
            _machine.SetProgram(program);
            break;
        }
    }
    if (!_machine.Start(node)) {
        return;
    }
    if (DialogueViewBase* view = _dialogueUI.Get()) {
        view->DialogueStarted();
    }
    Advance();
}

namespace {

bool IsFrom(const Program& program, std::string_view file) {
    // Judges a program by its first node's file alone, so a program built from several files
    // matches only that one; a program without nodes matches nothing.
    return !program.Nodes().empty() && program.FileName(program.Nodes().front().file) == file;
}

}  // namespace

// Swaps a recompiled file in, even during play: the dialogue restarts at the top of its current
// node, or at _startNode if that node is gone, without a new DialogueStarted. `program` must not
// be null, as it is stored in _programs and dereferenced. Returns false when the playing dialogue
// is not from `file`; the stored programs are replaced all the same.
bool DialogueRunner::ReplaceProgram(std::string_view file, const std::shared_ptr<const Program>& program) {
    for (std::shared_ptr<const Program>& held : _programs) {
        if (IsFrom(*held, file)) {
            held = program;
        }
    }
    const std::shared_ptr<const Program>& playing = _machine.GetProgram();
    if (!IsDialogueRunning() || playing == nullptr || !IsFrom(*playing, file)) {
        return false;
    }
    std::string node(CurrentNodeName());
    if (program->FindNode(node) == nullptr) {
        node = _startNode;
    }
    BeginWait();  // whatever the old dialogue waits for answers nothing now
    _waiting = false;
    _machine.SetProgram(program);
    if (_machine.Start(node)) {
        Advance();
    }
    return true;
}

void DialogueRunner::Stop() {
    // Read before the machine stops, so that stopping an idle runner does not send the view a
    // second DialogueComplete.
    bool wasRunning = _machine.IsRunning();
    _machine.Stop();
    BeginWait();
    _waiting = false;
    if (wasRunning) {
        if (DialogueViewBase* view = _dialogueUI.Get()) {
            view->DialogueComplete();
        }
    }
}

bool DialogueRunner::AddHandler(std::string name, Handler handler) {
    // The first handler for a name is kept. Plain and blocking handlers share this one map, so a
    // name cannot have both.
    if (_handlers.count(name) > 0) {
        Log::Error("Yarn: the command '" + name + "' already has a handler; the new one is not added", this);
        return false;
    }
    _handlers.emplace(std::move(name), std::move(handler));
    return true;
}

bool DialogueRunner::AddCommandHandler(std::string name, CommandHandler handler) {
    return AddHandler(std::move(name), Handler{std::move(handler), {}});
}

bool DialogueRunner::AddBlockingCommandHandler(std::string name, BlockingCommandHandler handler) {
    return AddHandler(std::move(name), Handler{{}, std::move(handler)});
}

void DialogueRunner::RemoveCommandHandler(std::string_view name) {
    auto it = _handlers.find(std::string(name));
    if (it != _handlers.end()) {
        _handlers.erase(it);
    }
}

std::function<void()> DialogueRunner::Completion(std::uint32_t token) {
    // Holds a handle, not `this`, so a view may keep the callback longer than the runner lives.
    // Calling it twice is harmless: the first call clears _waiting, and the second fails in
    // EndWait.
    return [self = Handle<DialogueRunner>(this), token] {
        DialogueRunner* runner = self.Get();
        if (runner != nullptr && runner->EndWait(token)) {
            runner->Advance();
        }
    };
}

bool DialogueRunner::EndWait(std::uint32_t token) {
    if (!IsWaitingFor(token)) {
        return false;
    }
    _waiting = false;
    return true;
}

// Runs the script until it waits for the view, a handler or time. A completion that arrives
// while this is running (a view or handler that finishes at once) only asks for another turn, so
// the stack does not grow with every line.
void DialogueRunner::Advance() {
    if (_advancing) {
        _advanceAgain = true;
        return;
    }
    _advancing = true;
    do {
        _advanceAgain = false;
        // A view that finishes inside RunLine has already cleared _waiting when Deliver returns,
        // so this loop simply goes on to the next event.
        while (!_waiting && _machine.IsRunning()) {
            Deliver(_machine.Continue());
        }
    } while (_advanceAgain && !_waiting && _machine.IsRunning());
    _advancing = false;
}

DialogueTracer* DialogueRunner::Tracer() const {
    const auto* tracing = gameObject().scene().engine().FindModule<DialogueTracing>();
    // Null without a program as well, so whoever gets a tracer may dereference GetProgram().
    return tracing != nullptr && _machine.GetProgram() != nullptr ? tracing->tracer() : nullptr;
}

void DialogueRunner::Trace(DialogueEvent event) {
    DialogueTracer* tracer = Tracer();
    if (tracer == nullptr) {
        return;
    }
    const Program& program = *_machine.GetProgram();
    if (event == DialogueEvent::NodeComplete) {
        // A node that only jumps on delivers nothing, and is reached all the same.
        tracer->NodeReached(program, _machine.CompletedNode());
        return;
    }
    tracer->NodeReached(program, _machine.CurrentNode());
    if (event == DialogueEvent::Line) {
        tracer->LineReached(program, _machine.Line().lineIndex);
    }
}

void DialogueRunner::Deliver(DialogueEvent event) {
    if (event != DialogueEvent::DialogueComplete && event != DialogueEvent::Error) {
        Trace(event);
    }
    DialogueViewBase* view = _dialogueUI.Get();
    switch (event) {
        case DialogueEvent::Line:
            if (view != nullptr) {
                // The wait is set up before the view is called, because the view may complete the
                // line inside RunLine. With no view, _waiting stays false and the line is passed
                // over.
                std::uint32_t token = BeginWait();
                _waiting = true;
                view->RunLine(_machine.Line(), Completion(token));
            }
            return;
        case DialogueEvent::Options: {
            if (view == nullptr) {
                Log::Error("Yarn: the dialogue has options to show but no view to show them; it stops here",
                           this);
                Stop();
                return;
            }
            std::uint32_t token = BeginWait();
            _waiting = true;
            view->RunOptions(
                _machine.Options(), [self = Handle<DialogueRunner>(this), token](std::size_t index) {
                    DialogueRunner* runner = self.Get();
                    if (runner == nullptr || !runner->IsWaitingFor(token)) {
                        return;
                    }
                    // The shown options are read before SelectOption moves the machine on.
                    const std::span<const DeliveredText> shown = runner->_machine.Options();
                    DialogueTracer* tracer = index < shown.size() ? runner->Tracer() : nullptr;
                    if (tracer != nullptr) {
                        tracer->OptionChosen(*runner->_machine.GetProgram(), shown[index].lineIndex);
                    }
                    // SelectOption is asked first: if it refuses the index, the wait still stands
                    // and the view can choose again.
                    if (runner->_machine.SelectOption(index) && runner->EndWait(token)) {
                        runner->Advance();
                    }
                });
            return;
        }
        case DialogueEvent::Command:
            RunCommand(_machine.Command());
            return;
        case DialogueEvent::NodeComplete:
            _visited.insert(std::string(_machine.CompletedNode()));
            return;
        case DialogueEvent::DialogueComplete:
        case DialogueEvent::Error:
            if (view != nullptr) {
                view->DialogueComplete();
            }
            return;
    }
}

void DialogueRunner::RunCommand(std::string_view text) {
    _words.clear();
    std::size_t start = 0;
    while (true) {
        // Splits at every single space, so "a  b" gives "a", "" and "b". Even empty text gives one
        // empty word, so words[0] exists.
        std::size_t space = text.find(' ', start);
        _words.emplace_back(
            text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    // The words are copied so that a handler may remove itself, or start another command.
    std::vector<std::string> words = _words;
    // Points into the local `words`, so a blocking handler that works on after returning must copy
    // what it needs.
    std::span<const std::string> parameters(words.data() + 1, words.size() - 1);
    // The order of precedence is registered handler, built-in wait, object command, then the view.
    // A handler registered as "wait" therefore replaces the built-in one.
    auto it = _handlers.find(words[0]);
    if (it == _handlers.end()) {
        if (words[0] == "wait") {
            double seconds = 0.0;
            // <<wait 1.5>> gives one parameter and 1.5 seconds. A malformed wait is logged and the
            // script goes on without a pause, as _waiting is still false.
            if (parameters.size() != 1 || !ParseSeconds(parameters[0], seconds)) {
                Log::Error(
                    "Yarn: <<" + std::string(text) + ">> needs one number of seconds, like <<wait 1.5>>",
                    this);
                return;
            }
            _waiting = true;
            StartRoutine(*this, WaitThenContinue(seconds, BeginWait()));
            return;
        }
        if (RunObjectCommand(gameObject().scene().engine(), words)) {
            return;
        }
        if (DialogueViewBase* view = _dialogueUI.Get()) {
            view->RunCommand(text);
        }
        return;
    }
    // Copied because a handler that removes itself would otherwise destroy the function being run.
    Handler handler = it->second;
    try {
        if (handler.plain) {
            handler.plain(parameters);
            return;
        }
        std::uint32_t token = BeginWait();
        _waiting = true;
        handler.blocking(parameters, Completion(token));
    } catch (const std::exception& exception) {
        Log::Error("Yarn: the handler of the command '" + words[0] + "' failed: " + exception.what(), this);
        // Ends the wait the failed handler can no longer be relied on to complete, so the script
        // continues with its next step.
        _waiting = false;
    } catch (...) {
        Log::Error("Yarn: the handler of the command '" + words[0] + "' failed", this);
        _waiting = false;
    }
}

bool DialogueRunner::RunObjectCommand(Engine& engine, std::span<const std::string> words) {
    ObjectCommands* commands = engine.FindModule<ObjectCommands>();
    try {
        return commands != nullptr && commands->Run(words);
    } catch (const std::exception& exception) {
        Log::Error("Yarn: the command '" + words[0] + "' on '" +
                       (words.size() > 1 ? words[1] : std::string()) + "' failed: " + exception.what(),
                   this);
    } catch (...) {
        Log::Error("Yarn: the command '" + words[0] + "' failed", this);
    }
    // A command that threw counts as taken, so RunCommand does not offer it to the view too.
    return true;
}

Routine DialogueRunner::WaitThenContinue(double seconds, std::uint32_t token) {
    co_await WaitForSeconds(seconds);
    // If the dialogue was stopped or restarted during the delay, the token is stale and nothing
    // happens.
    if (EndWait(token)) {
        Advance();
    }
}

}  // namespace Yarn

void Yarn::DialogueRunner::Describe(TypeBuilder<DialogueRunner>& type) {
    // StartDialogue is overloaded, so the cast picks the version without arguments; the bare name
    // in PACTUM_METHOD would be ambiguous.
    type.PACTUM_FIELD(_startNode)
        .PACTUM_FIELD(_variableStorage)
        .PACTUM_FIELD(_dialogueUI)
        .PACTUM_FIELD(_yarnPrograms)
        .Method<static_cast<void (DialogueRunner::*)()>(&DialogueRunner::StartDialogue)>("StartDialogue")
        .PACTUM_METHOD(Stop)
        .PACTUM_METHOD(Clear);
}
