#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/Diagnostic.h"
#include "engine/dialogue/Program.h"

// The commands the game answers, declared once in the content (dialogue/commands.json) so that
// scripts can be checked without the game running:
//
//   { "commands": [ { "name": "camera_state", "description": "...",
//                     "parameters": [ { "name": "state" },
//                                     { "name": "seconds", "kind": "number", "optional": true } ] } ] }
//
// A parameter has a `name`, a `kind` ("word", the default, "number", "integer" or "bool"), may
// list the words it accepts (`values`), may be `optional` (then so is every later one) and the last
// may `repeat` (it takes every remaining word: at least one unless it is optional too).
struct CommandParameter {
    std::string name;
    std::string kind = "word";
    std::vector<std::string> values;
    bool optional = false;
    bool repeat = false;
};

struct CommandDeclaration {
    std::string name;
    std::string description;
    std::vector<CommandParameter> parameters;
};

class CommandDeclarations {
public:
    // Reads a commands file; on failure returns nothing and sets `error` to what is wrong.
    static std::optional<CommandDeclarations> Parse(std::string_view text, std::string& error);

    const CommandDeclaration* Find(std::string_view name) const;
    // The file the declarations came from, named in the warnings.
    void SetSource(std::string file) { _source = std::move(file); }

    // Warnings for every command of `program` that is not declared or whose words do not fit the
    // declaration. `sources` are the texts of the program's files in the order they were added
    // (to place each warning at its command's column).
    std::vector<Yarn::Diagnostic> Check(const Yarn::Program& program,
                                        const std::vector<std::string>& sources) const;

    // The words a command was written with, the command's name first; an inline expression
    // ({$gold}) is one word "{}" whatever its value.
    static std::vector<std::string> Words(const Yarn::TextTemplate& text);

    // What is wrong with one command's words, or an empty string.
    std::string Problem(const std::vector<std::string>& words) const;

private:
    std::vector<CommandDeclaration> _commands;
    std::vector<std::string> _names;
    std::string _source;
};
