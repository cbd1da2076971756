/*
 * Runs a node's compiled code on a value stack and hands the game one event at a time. After
 * Start, each Continue runs instructions until there is a line, a command or options to show, a
 * node is complete, or the dialogue ends or fails. Options hold the machine until SelectOption
 * picks one. Work that must wait until the game has seen an event is left in `_pending` and done
 * at the start of the next Run. Failures go through Fail, which records the message and stops the
 * dialogue.
 */
#include "engine/dialogue/VirtualMachine.h"

#include <bit>
#include <exception>

#include "engine/core/Log.h"
#include "engine/dialogue/TextRenderer.h"
#include "engine/dialogue/TextScan.h"

namespace Yarn {

void VirtualMachine::SetProgram(std::shared_ptr<const Program> program) {
    Stop();
    // Has to follow Stop, which would leave a machine that has already run in Ended.
    _state = State::Idle;
    _program = std::move(program);
}

std::string_view VirtualMachine::CurrentNode() const {
    if (_program == nullptr || _node == kNoNode) {
        return {};
    }
    return _program->Nodes()[_node].title;
}

// A run in progress is stopped even when the new node does not exist. The state is then Ended, so
// Continue answers DialogueComplete. On success nothing has run yet: the first instruction waits
// for the next Continue.
bool VirtualMachine::Start(std::string_view node) {
    Stop();
    std::uint32_t index = _program != nullptr ? _program->NodeIndex(node) : kNoNode;
    if (index == kNoNode) {
        _error = "there is no node named '" + std::string(node) + "' to start the dialogue";
        Log::Error("Yarn: " + _error);
        _state = State::Ended;
        return false;
    }
    _error.clear();
    _steps = 0;
    _state = State::Running;
    EnterNode(index);
    return true;
}

// A machine that never started stays Idle. `_node` and `_error` are left alone, so the last node's
// title and the failure message can still be read; Fail relies on this, as it sets the message
// before stopping.
void VirtualMachine::Stop() {
    _state = _state == State::Idle ? State::Idle : State::Ended;
    _pending = Pending::None;
    _top = 0;
    _shortcuts.clear();
    _links.clear();
    _delivered.clear();
    _line = {};
}

// Drops options that were gathered but not shown. The stack is emptied through `_top` alone, so
// its slots keep their text buffers. `_steps` is not reset, which lets the budget catch nodes that
// jump to each other forever.
void VirtualMachine::EnterNode(std::uint32_t node) {
    _node = node;
    _pc = 0;
    _top = 0;
    _links.clear();
    _linkText.clear();
    _shortcuts.clear();
    _shortcutText.clear();
}

// The slot may still hold an old value, so the caller must overwrite it. The reference is good
// only until the next Push, which may move the stack.
Value& VirtualMachine::Push() {
    if (_top == _stack.size()) {
        _stack.emplace_back();
    }
    return _stack[_top++];
}

DialogueEvent VirtualMachine::Fail(std::string message) {
    _error.clear();
    if (_program != nullptr && _node != kNoNode) {
        const Node& node = _program->Nodes()[_node];
        // `_pc` has already moved past the instruction being run, so the one to blame is just
        // before it. When no source line is known for it, the node's own line is used.
        std::size_t at = _pc > 0 ? _pc - 1 : 0;
        std::uint32_t line = at < node.sourceLines.size() ? node.sourceLines[at] : node.line;
        _error = _program->FileName(node.file) + ":" + std::to_string(line) + ": ";
    }
    _error += message;
    Log::Error("Yarn: " + _error);
    Stop();
    return DialogueEvent::Error;
}

DialogueEvent VirtualMachine::EndDialogue() {
    Stop();
    return DialogueEvent::DialogueComplete;
}

// Returns false and changes nothing when no options are waiting or the index is out of range. The
// index counts in delivered order, which is also the order of `_shortcuts` and `_links`.
bool VirtualMachine::SelectOption(std::size_t index) {
    if (_state != State::WaitingForOption || index >= _delivered.size()) {
        return false;
    }
    if (_choosingShortcuts) {
        // A shortcut stays in its node, so its destination is an instruction index. It is read
        // before the list is cleared for the next group.
        _pc = _shortcuts[index].destination;
        _shortcuts.clear();
        _shortcutText.clear();
    } else {
        // A link leaves the node, so its destination is a node index. It may be kNoNode, which is
        // reported only when the node is to be entered; the name is kept for that message.
        _nextNode = _links[index].destination;
        _nextNodeName = _links[index].name;
        _pending = Pending::CompleteNode;
    }
    _delivered.clear();
    _state = State::Running;
    return true;
}

DialogueEvent VirtualMachine::Continue() {
    // The state is untouched, so the options stand and one can still be chosen.
    if (_state == State::WaitingForOption) {
        Log::Error("Yarn: choose one of the options before the dialogue can go on");
        return DialogueEvent::Options;
    }
    if (_state != State::Running) {
        return DialogueEvent::DialogueComplete;
    }
    _line = {};
    // Whatever happens inside, nothing escapes to the game: a failure ends this dialogue only.
    try {
        return Run();
    } catch (const std::exception& exception) {
        return Fail(std::string("the dialogue failed: ") + exception.what());
    } catch (...) {
        return Fail("the dialogue failed");
    }
}

bool VirtualMachine::Render(std::uint32_t lineIndex, std::uint16_t count, std::string& out) {
    std::string error;
    const LineInfo& info = _program->Line(lineIndex);
    // The values lie on top of the stack in the order they were pushed: with `_top` at 5 and a
    // count of 2, they are slots 3 and 4, and `_top` drops to 3.
    std::span<const Value> values(_stack.data() + (_top - count), count);
    bool ok = RenderText(info.text, values, out, error);
    _top -= count;
    if (!ok) {
        Fail(error);
    }
    return ok;
}

bool VirtualMachine::AddOption(const Instruction& instruction, std::vector<Option>& options,
                               std::string& text, std::uint32_t destination) {
    // The texts of a group share one string. Options keep offsets into it, as a view would dangle
    // when the next option makes the string grow.
    std::size_t start = text.size();
    if (!Render(instruction.a, instruction.count, text)) {
        return false;
    }
    options.push_back({instruction.a, destination, instruction.c, start, text.size() - start});
    return true;
}

DialogueEvent VirtualMachine::DeliverOptions(std::vector<Option>& options, const std::string& text,
                                             bool shortcuts) {
    if (options.empty()) {
        // Nothing to choose from: the dialogue ends here, and the node does not count as completed.
        return EndDialogue();
    }
    _delivered.clear();
    for (const Option& option : options) {
        // The written text was trimmed when compiled; values at its ends are shown as they are.
        std::string_view optionText = std::string_view(text).substr(option.textStart, option.textLength);
        _delivered.push_back({optionText, _program->Line(option.line).tags, option.line});
    }
    _choosingShortcuts = shortcuts;
    _state = State::WaitingForOption;
    _steps = 0;
    return DialogueEvent::Options;
}

bool VirtualMachine::CallFunction(const Instruction& instruction) {
    const std::string& name = _program->String(instruction.a);
    const Library::Entry* entry = _library->Find(name);
    if (entry == nullptr) {
        Fail("there is no function named '" + name + "'");
        return false;
    }
    int count = instruction.count;
    if (entry->parameterCount != Library::kAnyCount && entry->parameterCount != count) {
        Fail("the function '" + name + "' takes " + std::to_string(entry->parameterCount) +
             (entry->parameterCount == 1 ? " argument" : " arguments") + ", but was given " +
             std::to_string(count));
        return false;
    }
    // With `_top` at 4 and two arguments, `first` is 2: the function reads slots 2 and 3, then its
    // result takes slot 2 and `_top` becomes 3. Without arguments the result takes a new slot.
    std::size_t first = _top - instruction.count;
    Value result;
    // Caught here and not left to Continue, so that the message can name the function.
    try {
        result = entry->function(std::span<const Value>(_stack.data() + first, instruction.count));
    } catch (const std::exception& exception) {
        Fail("the function '" + name + "' failed: " + exception.what());
        return false;
    } catch (...) {
        Fail("the function '" + name + "' failed");
        return false;
    }
    _top = first;
    Push() = std::move(result);
    return true;
}

DialogueEvent VirtualMachine::Run() {
    // Finishes what the last event left over. A chosen link takes two calls: the first reports
    // NodeComplete for the old node, the second enters the new one and runs on.
    switch (_pending) {
        case Pending::CompleteNode:
            _pending = Pending::EnterNode;
            _completedNode = _program->Nodes()[_node].title;
            return DialogueEvent::NodeComplete;
        case Pending::EnterNode:
            _pending = Pending::None;
            if (_nextNode == kNoNode) {
                return Fail("there is no node named '" + _program->String(_nextNodeName) + "'");
            }
            EnterNode(_nextNode);
            break;
        case Pending::End:
            return EndDialogue();
        case Pending::None:
            break;
    }
    std::string error;
    while (true) {
        const std::vector<Instruction>& code = _program->Nodes()[_node].code;
        if (_pc >= code.size()) {
            return Fail("the node ended without a final instruction");
        }
        // The count goes on across nodes and starts again at a line, a command, options or Start.
        // Exactly `_stepBudget` instructions may run in between; the next one fails.
        if (++_steps > _stepBudget) {
            return Fail("the dialogue ran " + std::to_string(_stepBudget) +
                        " steps without showing a line, options or a command; it may jump from node to node "
                        "forever");
        }
        const Instruction& instruction = code[_pc++];
        switch (instruction.op) {
            case OpCode::PushNumber:
                // The operand carries the float's bits, so the number comes back exactly.
                Push().SetNumber(std::bit_cast<float>(instruction.a));
                break;
            case OpCode::PushString:
                Push().SetString(_program->String(instruction.a));
                break;
            case OpCode::PushBool:
                Push().SetBool(instruction.a != 0);
                break;
            case OpCode::PushNull:
                Push().SetNull();
                break;
            case OpCode::PushVariable:
                Push() = _storage->GetValue(_program->String(instruction.a));
                break;
            case OpCode::StoreVariable:
                _storage->SetValue(_program->String(instruction.a), _stack[_top - 1]);
                --_top;
                break;
            case OpCode::Pop:
                --_top;
                break;
            case OpCode::Unary:
                ApplyUnary(static_cast<Operator>(instruction.a), _stack[_top - 1]);
                break;
            case OpCode::Binary:
                // The right operand is on top and is dropped afterwards, so the result has to be
                // in the left one's slot.
                if (!ApplyBinary(static_cast<Operator>(instruction.a), _stack[_top - 2], _stack[_top - 1],
                                 error)) {
                    return Fail(error);
                }
                --_top;
                break;
            case OpCode::CallFunction:
                if (!CallFunction(instruction)) {
                    return DialogueEvent::Error;
                }
                break;
            case OpCode::Jump:
                // Targets are absolute positions in the node's code and replace the `_pc` that was
                // already advanced.
                _pc = instruction.a;
                break;
            case OpCode::JumpIfFalse:
                // The condition is popped whether or not the jump is taken, so both paths go on
                // with the same stack depth.
                if (!_stack[--_top].AsBool()) {
                    _pc = instruction.a;
                }
                break;
            case OpCode::RunLine:
            case OpCode::RunCommand: {
                _text.clear();
                if (!Render(instruction.a, instruction.count, _text)) {
                    // Render has already recorded the failure and stopped the dialogue, so only
                    // the event is left to return.
                    return DialogueEvent::Error;
                }
                const LineInfo& info = _program->Line(instruction.a);
                // A line's written text was trimmed when compiled, and values at its ends are shown
                // as they are; a command is trimmed once its values are in, as handlers split it on
                // spaces.
                std::string_view text = _text;
                // The line refers to `_text`, which the next line or command overwrites, so its
                // text should be read before the next Continue.
                _line = {instruction.op == OpCode::RunLine ? text : TextScan::Trim(text), info.tags,
                         instruction.a};
                _steps = 0;
                return instruction.op == OpCode::RunLine ? DialogueEvent::Line : DialogueEvent::Command;
            }
            case OpCode::AddLinkOption:
                // Here `b` is a node index; for AddShortcut it is an instruction index in this
                // node. SelectOption uses each accordingly.
                if (!AddOption(instruction, _links, _linkText, instruction.b)) {
                    return DialogueEvent::Error;
                }
                break;
            case OpCode::AddShortcut:
                if (!AddOption(instruction, _shortcuts, _shortcutText, instruction.b)) {
                    return DialogueEvent::Error;
                }
                break;
            case OpCode::ShowShortcuts:
                return DeliverOptions(_shortcuts, _shortcutText, true);
            case OpCode::ShowLinks:
                return DeliverOptions(_links, _linkText, false);
            case OpCode::RunNode:
                // A missing node is reported before this one counts as complete, whereas for a
                // link NodeComplete comes first.
                if (instruction.b == kNoNode) {
                    return Fail("there is no node named '" + _program->String(instruction.a) + "'");
                }
                _nextNode = instruction.b;
                _pending = Pending::EnterNode;
                _completedNode = _program->Nodes()[_node].title;
                return DialogueEvent::NodeComplete;
            case OpCode::Stop:
                // The state stays Running, so the game gets NodeComplete now and DialogueComplete
                // from its next Continue.
                _pending = Pending::End;
                _completedNode = _program->Nodes()[_node].title;
                return DialogueEvent::NodeComplete;
        }
    }
}

}  // namespace Yarn
