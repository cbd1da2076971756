#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/dialogue/Library.h"
#include "engine/dialogue/Program.h"
#include "engine/dialogue/VariableStorage.h"

namespace Yarn {

// Plays a program with no player and no view: every line is continued at once and options are
// chosen from a list given in advance (0 once the list runs out). It writes one event per step,
// the way the command-line tool prints them and tests compare them:
//   "LINE <text>", "OPTIONS <a> | <b> | ...", "CHOOSE <i>", "COMMAND <text>", "END",
//   "ERROR <message>".
//
// Like the game's runner it registers `visited(node)` in the library: true once the node has
// completed in this run.
class ScriptedRunner {
public:
    struct Result {
        std::vector<std::string> events;
        bool failed = false;
    };

    ScriptedRunner(VariableStorage& storage, Library& library);
    ~ScriptedRunner();
    ScriptedRunner(const ScriptedRunner&) = delete;
    ScriptedRunner& operator=(const ScriptedRunner&) = delete;

    // `maxEvents` bounds a script that loops through lines or options forever.
    Result Run(std::shared_ptr<const Program> program, const std::string& startNode,
               const std::vector<std::size_t>& choices, std::size_t maxEvents = 100000);

private:
    VariableStorage& _storage;
    Library& _library;
    std::unordered_set<std::string> _visited;
};

}  // namespace Yarn
