#pragma once

#include <map>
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
// list the words it accepts (`values`) or name where the content keeps them (`from`: "faces",
// "triggers" or "camera states", filled in per script by whoever checks it; see WordSources), may
// say that the game reads it in lower case (`lowercase`), may be `optional` (then so is every later
// one) and the last may `repeat` (it takes every remaining word: at least one unless it is optional
// too).
struct CommandParameter {
    std::string name;
    std::string kind = "word";
    std::vector<std::string> values;
    std::string from;
    bool lowercase = false;
    bool optional = false;
    bool repeat = false;
};

struct CommandDeclaration {
    std::string name;
    std::string description;
    std::vector<CommandParameter> parameters;
};

// The words each `from` source allows for one script, as its content gives them (the faces of the
// character that speaks it, ...). A source that is not listed is not known for the script, and
// then any word passes.
using WordSources = std::map<std::string, std::vector<std::string>, std::less<>>;

class CommandDeclarations {
public:
    // Reads a commands file; on failure returns nothing and sets `error` to what is wrong.
    static std::optional<CommandDeclarations> Parse(std::string_view text, std::string& error);

    const CommandDeclaration* Find(std::string_view name) const;
    // The file the declarations came from, named in the warnings.
    void SetSource(std::string file) { _source = std::move(file); }

    // Errors for every command of `program` that is not declared or whose words do not fit the
    // declaration (the game cannot carry such a command out). `sources` are the texts of the
    // program's files in the order they were added (to place each error at its command's column).
    std::vector<Yarn::Diagnostic> Check(const Yarn::Program& program, const std::vector<std::string>& sources,
                                        const WordSources& words = {}) const;

    // The words a command was written with, the command's name first; an inline expression
    // ({$gold}) is one word "{}" whatever its value.
    static std::vector<std::string> Words(const Yarn::TextTemplate& text);

    // What is wrong with one command's words, or an empty string.
    std::string Problem(const std::vector<std::string>& words, const WordSources& sources = {}) const;

private:
    std::vector<CommandDeclaration> _commands;
    std::vector<std::string> _names;
    std::string _source;
};
