/*
 * Drives a VirtualMachine to its end without a player and records what happens as text events. Run
 * starts the machine, then calls Continue until the dialogue ends, fails or fills the event limit,
 * answering each set of options from the given list. Completed nodes go into `_visited`, which the
 * registered `visited` function reads while the script runs.
 */
#include "engine/dialogue/ScriptedRunner.h"

#include "engine/dialogue/VirtualMachine.h"

namespace Yarn {

ScriptedRunner::ScriptedRunner(VariableStorage& storage, Library& library)
    : _storage(storage), _library(library) {
    // The function captures `this`, so the destructor must remove it from the library, which is
    // only referenced here.
    _library.Register("visited", 1, [this](std::span<const Value> arguments) {
        return Value::Bool(_visited.count(arguments[0].AsString()) > 0);
    });
}

ScriptedRunner::~ScriptedRunner() {
    _library.Remove("visited");
}

ScriptedRunner::Result ScriptedRunner::Run(std::shared_ptr<const Program> program,
                                           const std::string& startNode,
                                           const std::vector<std::size_t>& choices, std::size_t maxEvents) {
    Result result;
    // Visits start afresh with each run, but variables in the storage are not reset here.
    _visited.clear();
    VirtualMachine machine(_storage, _library);
    machine.SetProgram(std::move(program));
    if (!machine.Start(startNode)) {
        result.events.push_back("ERROR " + machine.ErrorMessage());
        result.failed = true;
        return result;
    }
    std::size_t nextChoice = 0;
    // Checked between steps, so the list can end up longer than the limit: with a limit of 1, an
    // options step adds OPTIONS and CHOOSE, then the closing ERROR makes three.
    while (result.events.size() < maxEvents) {
        switch (machine.Continue()) {
            case DialogueEvent::Line:
                result.events.push_back("LINE " + std::string(machine.Line().text));
                break;
            case DialogueEvent::Command:
                result.events.push_back("COMMAND " + std::string(machine.Command()));
                break;
            case DialogueEvent::Options: {
                std::string event = "OPTIONS ";
                std::span<const DeliveredText> options = machine.Options();
                for (std::size_t i = 0; i < options.size(); ++i) {
                    event += i > 0 ? " | " : "";
                    event += options[i].text;
                }
                result.events.push_back(std::move(event));
                // With choices {1}, the first options take 1 and all later ones take 0.
                std::size_t choice = nextChoice < choices.size() ? choices[nextChoice] : 0;
                ++nextChoice;
                // Checked before SelectOption sees the index; an empty set of options fails here
                // too, even for choice 0.
                if (choice >= options.size()) {
                    result.events.push_back("ERROR option " + std::to_string(choice) +
                                            " does not exist (there are " + std::to_string(options.size()) +
                                            ")");
                    result.failed = true;
                    return result;
                }
                result.events.push_back("CHOOSE " + std::to_string(choice));
                machine.SelectOption(choice);
                break;
            }
            case DialogueEvent::NodeComplete:
                // Recorded on completion, not on entry, so a node asking about itself during its
                // first pass gets false.
                _visited.insert(std::string(machine.CompletedNode()));
                break;
            case DialogueEvent::DialogueComplete:
                result.events.push_back("END");
                return result;
            case DialogueEvent::Error:
                result.events.push_back("ERROR " + machine.ErrorMessage());
                result.failed = true;
                return result;
        }
    }
    result.events.push_back("ERROR the dialogue went on for " + std::to_string(maxEvents) + " steps");
    result.failed = true;
    return result;
}

}  // namespace Yarn
