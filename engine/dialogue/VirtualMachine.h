#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/Library.h"
#include "engine/dialogue/Program.h"
#include "engine/dialogue/VariableStorage.h"

namespace Yarn {

// What Continue() stopped for.
enum class DialogueEvent : std::uint8_t {
    Line,              // Line() holds it; call Continue() when the line view is done with it
    Options,           // Options() holds them; call SelectOption(i), then Continue()
    Command,           // Command() holds its text; call Continue() when the command has run
    NodeComplete,      // CompletedNode() has just completed (a jump, a chosen link, a stop, its end)
    DialogueComplete,  // the dialogue is over
    Error,             // ErrorMessage() says why; the dialogue is over
};

// One delivered line or option. The text and tags are valid until the next call of Continue,
// SelectOption, Start or Stop: copy them to keep them.
struct DeliveredText {
    std::string_view text;
    std::span<const std::string> tags;
    std::uint32_t lineIndex = 0;  // in the program's line table
};

// Runs one program node by node for one runner, reading and writing variables through the
// storage and calling the library's functions. It is driven from outside: each Continue() runs
// the script up to the next thing it delivers and returns what that is.
//
// A script that runs kDefaultStepBudget instructions without delivering a line, options or a
// command (a node that jumps to itself, say) ends with an Error instead of hanging.
//
// Runtime errors (a missing node, a wrong kind for an operator, an unknown function) are logged
// as "Yarn: file:line: message" and end the dialogue. Nothing here throws: an exception from a
// registered function is caught and reported as that function's failure.
class VirtualMachine {
public:
    static constexpr std::size_t kDefaultStepBudget = 100000;

    VirtualMachine(VariableStorage& storage, const Library& library)
        : _storage(&storage), _library(&library) {}

    // Stops any running dialogue.
    void SetProgram(std::shared_ptr<const Program> program);
    const std::shared_ptr<const Program>& GetProgram() const { return _program; }

    // Begins at the node; false (and logged) when the program has no node of that name.
    bool Start(std::string_view node);
    DialogueEvent Continue();
    // Chooses among the options delivered last (0-based); false when out of range or when no
    // options are waiting.
    bool SelectOption(std::size_t index);
    // Ends the dialogue at once; nothing more is delivered.
    void Stop();

    bool IsRunning() const { return _state == State::Running || _state == State::WaitingForOption; }
    bool IsWaitingForOption() const { return _state == State::WaitingForOption; }

    const DeliveredText& Line() const { return _line; }
    std::span<const DeliveredText> Options() const { return _delivered; }
    std::string_view Command() const { return _line.text; }
    std::string_view CompletedNode() const { return _completedNode; }
    std::string_view CurrentNode() const;
    const std::string& ErrorMessage() const { return _error; }

    void SetStepBudget(std::size_t steps) { _stepBudget = steps; }

private:
    enum class State : std::uint8_t { Idle, Running, WaitingForOption, Ended };
    enum class Pending : std::uint8_t { None, CompleteNode, EnterNode, End };
    struct Option {
        std::uint32_t line = 0;
        std::uint32_t destination = 0;  // an instruction (shortcut) or a node (link)
        std::uint32_t name = 0;         // a link's destination name
        std::size_t textStart = 0;
        std::size_t textLength = 0;
    };

    DialogueEvent Run();
    DialogueEvent Fail(std::string message);
    DialogueEvent EndDialogue();
    DialogueEvent DeliverOptions(std::vector<Option>& options, const std::string& text, bool shortcuts);
    bool Render(std::uint32_t lineIndex, std::uint16_t count, std::string& out);
    bool AddOption(const Instruction& instruction, std::vector<Option>& options, std::string& text,
                   std::uint32_t destination);
    bool CallFunction(const Instruction& instruction);
    void EnterNode(std::uint32_t node);
    Value& Push();

    VariableStorage* _storage;
    const Library* _library;
    std::shared_ptr<const Program> _program;
    State _state = State::Idle;
    Pending _pending = Pending::None;
    std::uint32_t _node = kNoNode;
    std::uint32_t _nextNode = kNoNode;
    std::uint32_t _nextNodeName = 0;
    std::size_t _pc = 0;
    std::vector<Value> _stack;
    std::size_t _top = 0;
    std::size_t _steps = 0;
    std::size_t _stepBudget = kDefaultStepBudget;
    bool _choosingShortcuts = false;

    // Reused buffers: after the first few lines nothing here allocates.
    std::string _text;
    std::string _shortcutText;
    std::string _linkText;
    std::vector<Option> _shortcuts;
    std::vector<Option> _links;
    std::vector<DeliveredText> _delivered;
    DeliveredText _line;
    std::string_view _completedNode;
    std::string _error;
};

}  // namespace Yarn
