#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/Diagnostic.h"

#include "CommandDeclarations.h"

// The rules a dialogue script is checked by, shared by pactum-check (every script of the content)
// and pactum-dialogue check (the scripts it is given), so that the two agree. What would go wrong
// when the script is played is an error:
// - a compile error (the script does not play at all);
// - a link or jump to a node that does not exist (the dialogue stops there), with the nearest title;
// - a line id (#line:...) that another line or option already has: its translations would mix;
// - a command the game does not declare, or whose words do not fit its declaration: a word outside
//   its values, or outside the content's words for the script (a face the speaker does not have).
// What is probably a slip is a warning:
// - a variable read but set nowhere (it reads as null, so a misspelt name silently flips a branch),
//   or set but read nowhere, each with the nearest name of the other kind;
// - the compiler's own warnings.
// "Anywhere" is every program handed to the rules, reported or not, and what the game reads itself.
class DialogueRules {
public:
    explicit DialogueRules(std::set<std::string, std::less<>> variablesReadByGame)
        : _readByGame(std::move(variablesReadByGame)) {}

    // Adds the diagnostics of one compiled program (the compiler's own, with missing nodes made
    // errors, then its commands' against `commands` when there are declarations) to `out`, and
    // remembers its variables. `texts` are the sources in the order they were compiled. A program
    // that is not `reported` only counts for the variables.
    void CheckProgram(const Yarn::CompileResult& result, const std::vector<std::string>& texts,
                      const CommandDeclarations* commands, const WordSources& words, bool reported,
                      std::vector<Yarn::Diagnostic>& out);

    // The variable warnings of the reported programs, once every program has been checked, in the
    // order they were met.
    std::vector<Yarn::Diagnostic> VariableWarnings() const;

private:
    struct VariableUse {
        std::string name;  // with its '$'
        bool set = false;
        bool reported = false;
        Yarn::Diagnostic where;
    };

    std::set<std::string, std::less<>> _readByGame;
    // Every line id met so far, with where it was first written ("file:line").
    std::map<std::string, std::string, std::less<>> _lineIds;
    std::vector<VariableUse> _uses;
};
