#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/dialogue/DialogueTracer.h"
#include "engine/dialogue/Program.h"

namespace Yarn {

// How much of the writing play reaches: for every script, each node, each line and each option,
// counted per column (the QA bot's policies, say) over as many runs as are traced into it.
//
// The catalogue comes from the programs added with AddProgram (every program of the content, so a
// script nothing reaches still shows with all of it unreached); a program compiled again in a later
// run adds nothing new, as its line table is the same. Lines and options are keyed by their index in
// the script's program, nodes by title. A node counts as reached once it delivers something or
// completes; a line once it is shown; an option once a player chose it (being offered is not enough:
// the writing behind it is what is reached). Commands are not counted.
//
// It may outlive the engines it traced: it keeps no pointer to their programs.
class StoryCoverage final : public DialogueTracer {
public:
    enum class Kind : std::uint8_t { Node, Line, Option };

    struct Item {
        Kind kind = Kind::Node;
        std::string text;  // the node's title, or the written text with its inline values left out
        std::uint32_t sourceLine = 0;
        std::vector<int> hits;  // per column
    };

    struct Script {
        std::string file;
        std::vector<Item> items;  // nodes, lines and options in the order the program holds them
        StringMap<std::size_t> nodes;
        std::unordered_map<std::uint32_t, std::size_t> lines;
    };

    void AddProgram(const Program& program);

    // What follows counts in the column `name` (made on first use) until another is picked. Before any
    // is picked, a column named "all" takes the counts.
    void SelectColumn(std::string_view name);
    const std::vector<std::string>& columns() const { return _columns; }

    void NodeReached(const Program& program, std::string_view node) override;
    void LineReached(const Program& program, std::uint32_t line) override;
    void OptionChosen(const Program& program, std::uint32_t line) override;

    // Scripts sorted by file.
    std::vector<const Script*> Scripts() const;
    // A script's items by source line.
    static std::vector<const Item*> InWrittenOrder(const Script& script);

    // One row per script and column, then one row of what any column reached, as "reached/total"
    // for nodes, lines and options; then every item no column reached, one per line as
    // "file:line: kind text".
    std::string Table() const;
    // {"columns": [...], "scripts": [{"file", "nodes"|"lines"|"options": {"total", "reached": {column: n,
    // "any": n}}, "items": [{"kind", "line", "text", "reached": {column: n}}]}]}
    nlohmann::json ToJson() const;

private:
    Script* FindScript(const std::string& file);
    void Count(Script* script, std::size_t item);

    std::vector<Script> _scripts;
    StringMap<std::size_t> _scriptIndex;
    std::vector<std::string> _columns;
    std::size_t _column = 0;
};

const char* CoverageKindName(StoryCoverage::Kind kind);

}  // namespace Yarn
