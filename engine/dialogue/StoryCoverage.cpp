/*
 * Keeps a catalogue of the nodes, lines and options in compiled dialogues, counts how often play
 * reaches each one, and reports the counts as a text table or as JSON. AddProgram fills the
 * catalogue; the tracer callbacks then find a script by file name and an item by title or line
 * index, and Count raises its hit in the current column. A reach that finds no catalogued item is
 * dropped, so a program has to be added before its play is traced. The indexes store positions in
 * vectors, which survive growth, but the pointers from Scripts and InWrittenOrder last only until
 * AddProgram adds something. Table and ToJson compute their totals afresh through TallyOf on each
 * call.
 */
#include "engine/dialogue/StoryCoverage.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace Yarn {

namespace {

// The text as written, with "{…}" where a value is filled in and "[…]" for a format function.
std::string WrittenText(const TextTemplate& text) {
    // A template without parts holds its whole text in the pool; the loop below would return an
    // empty string for it.
    if (text.parts.empty()) {
        return text.pool;
    }
    std::string out;
    for (const TextPart& part : text.parts) {
        switch (part.kind) {
            case TextPartKind::Literal:
                // Only the part's own range is copied, because TrimTemplate shortens the outer
                // parts and leaves the trimmed blanks in the pool.
                out.append(text.pool, part.offset, part.length);
                break;
            case TextPartKind::Value:
                out += "{…}";
                break;
            case TextPartKind::Format:
                out += "[…]";
                break;
        }
    }
    return out;
}

// The arrays are indexed by the numeric value of Kind: 0 for nodes, 1 for lines, 2 for options. A
// further kind would need larger arrays here and in Table and ToJson.
struct Tally {
    std::size_t total[3] = {0, 0, 0};
    std::vector<std::size_t> reached[3];  // per column
    // Items reached in at least one column. With two columns, an item with hits {2, 1} adds one to
    // each column's count but only one here, so this is not the sum of the columns.
    std::size_t any[3] = {0, 0, 0};
};

Tally TallyOf(const StoryCoverage::Script& script, std::size_t columns) {
    Tally tally;
    for (auto& reached : tally.reached) {
        reached.assign(columns, 0);
    }
    for (const StoryCoverage::Item& item : script.items) {
        const auto kind = static_cast<std::size_t>(item.kind);
        ++tally.total[kind];
        bool any = false;
        // An item's hits grow only as far as the last column that counted it, so the vector may be
        // shorter than the column list. A missing entry means zero.
        for (std::size_t c = 0; c < columns && c < item.hits.size(); ++c) {
            if (item.hits[c] > 0) {
                ++tally.reached[kind][c];
                any = true;
            }
        }
        tally.any[kind] += any ? 1 : 0;
    }
    return tally;
}

// An item that was never counted has an empty hits vector, for which any_of gives false.
bool ReachedAnywhere(const StoryCoverage::Item& item) {
    return std::any_of(item.hits.begin(), item.hits.end(), [](int hits) { return hits > 0; });
}

}  // namespace

const char* CoverageKindName(StoryCoverage::Kind kind) {
    switch (kind) {
        case StoryCoverage::Kind::Node:
            return "node";
        case StoryCoverage::Kind::Line:
            return "line";
        case StoryCoverage::Kind::Option:
            return "option";
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return "?";
}

void StoryCoverage::AddProgram(const Program& program) {
    for (const Node& node : program.Nodes()) {
        const std::string& file = program.FileName(node.file);
        auto found = _scriptIndex.find(file);
        if (found == _scriptIndex.end()) {
            // The size before push_back is the position the new script is about to take, so the
            // index entry has to be made first. The same order is used below for nodes and lines.
            found = _scriptIndex.emplace(file, _scripts.size()).first;
            _scripts.push_back({file, {}, {}, {}});
        }
        // The reference is taken after the push_back above, which may move the whole vector.
        Script& script = _scripts[found->second];
        // Skipping the whole node also keeps the hits it has gathered, so adding a program again
        // between runs does not reset the counts.
        if (script.nodes.count(node.title) > 0) {
            continue;  // the same script, compiled again for another run
        }
        script.nodes.emplace(node.title, script.items.size());
        script.items.push_back({Kind::Node, node.title, node.line, {}});
        for (const Instruction& instruction : node.code) {
            const bool line = instruction.op == OpCode::RunLine;
            // These three instructions all carry a line index in `a`, so one path handles them. A
            // command also has an entry in the line table but is left out here, and LineReached
            // then finds no item for it.
            if (!line && instruction.op != OpCode::AddShortcut && instruction.op != OpCode::AddLinkOption) {
                continue;
            }
            // Several instructions may refer to one line index; the first one met creates the item
            // and settles whether it is a line or an option.
            if (script.lines.count(instruction.a) > 0) {
                continue;
            }
            const LineInfo& info = program.Line(instruction.a);
            script.lines.emplace(instruction.a, script.items.size());
            script.items.push_back({line ? Kind::Line : Kind::Option, WrittenText(info.text), info.line, {}});
        }
    }
}

std::vector<const StoryCoverage::Item*> StoryCoverage::InWrittenOrder(const Script& script) {
    // The compiler lays out a choice's options after the lines of its bodies; a writer reads them
    // where they are written.
    std::vector<const Item*> items;
    items.reserve(script.items.size());
    for (const Item& item : script.items) {
        items.push_back(&item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item* a, const Item* b) { return a->sourceLine < b->sourceLine; });
    return items;
}

void StoryCoverage::SelectColumn(std::string_view name) {
    const auto found = std::find(_columns.begin(), _columns.end(), name);
    // For an unknown name this is the current column count, which is exactly where the
    // emplace_back below puts it: with two columns present, a new one gets index 2. A known name
    // resumes its old column.
    _column = static_cast<std::size_t>(found - _columns.begin());
    if (found == _columns.end()) {
        _columns.emplace_back(name);
    }
}

StoryCoverage::Script* StoryCoverage::FindScript(const std::string& file) {
    const auto found = _scriptIndex.find(file);
    return found == _scriptIndex.end() ? nullptr : &_scripts[found->second];
}

void StoryCoverage::Count(Script* script, std::size_t item) {
    if (script == nullptr) {
        return;
    }
    // Without a selected column `_column` is still 0, which is the place "all" takes here. A name
    // selected later is added after it.
    if (_columns.empty()) {
        _columns.emplace_back("all");
    }
    std::vector<int>& hits = script->items[item].hits;
    // Hits are widened on demand, so columns added later cost nothing for items they never reach.
    // With `_column` at 2 and no hits yet, the vector becomes {0, 0, 0} and then {0, 0, 1}.
    if (hits.size() <= _column) {
        hits.resize(_column + 1, 0);
    }
    ++hits[_column];
}

void StoryCoverage::NodeReached(const Program& program, std::string_view node) {
    const Node* found = program.FindNode(node);
    Script* script = found == nullptr ? nullptr : FindScript(program.FileName(found->file));
    if (script == nullptr) {
        return;  // a program the catalogue does not hold (made by code, not content)
    }
    const auto item = script->nodes.find(node);
    if (item != script->nodes.end()) {
        Count(script, item->second);
    }
}

void StoryCoverage::LineReached(const Program& program, std::uint32_t line) {
    // Program::Line indexes its table without a check, so the range has to be tested before the
    // call below.
    if (line >= program.LineCount()) {
        return;
    }
    Script* script = FindScript(program.FileName(program.Line(line).file));
    if (script == nullptr) {
        return;
    }
    const auto item = script->lines.find(line);
    if (item != script->lines.end()) {
        Count(script, item->second);
    }
}

void StoryCoverage::OptionChosen(const Program& program, std::uint32_t line) {
    // Option texts share the line table and the `lines` index with spoken lines, so the same
    // lookup serves both. The kind stored in the item decides which total the hit belongs to.
    LineReached(program, line);
}

std::vector<const StoryCoverage::Script*> StoryCoverage::Scripts() const {
    std::vector<const Script*> sorted;
    sorted.reserve(_scripts.size());
    for (const Script& script : _scripts) {
        sorted.push_back(&script);
    }
    // Each file has a single script entry, so no two compare equal and the order is fully
    // determined without a stable sort.
    std::sort(sorted.begin(), sorted.end(),
              [](const Script* a, const Script* b) { return a->file < b->file; });
    return sorted;
}

std::string StoryCoverage::Table() const {
    std::size_t width = 12;  // "every script"
    for (const Script& script : _scripts) {
        width = std::max(width, script.file.size());
    }
    std::string out;
    char row[512];
    auto cell = [](std::size_t reached, std::size_t total) {
        char text[48];
        // Integer division rounds down, so 2 of 3 gives 66% and 100% appears only when everything
        // is reached. A kind with no items also shows 100%, which avoids dividing by zero.
        const int percent = total == 0 ? 100 : static_cast<int>(reached * 100 / total);
        std::snprintf(text, sizeof(text), "%zu/%zu %d%%", reached, total, percent);
        return std::string(text);
    };
    auto line = [&](const std::string& file, const std::string& column, const std::size_t* reached,
                    const std::size_t* total) {
        std::snprintf(row, sizeof(row), "%-*s  %-7s  %-13s  %-13s  %s\n", static_cast<int>(width),
                      file.c_str(), column.c_str(), cell(reached[0], total[0]).c_str(),
                      cell(reached[1], total[1]).c_str(), cell(reached[2], total[2]).c_str());
        out += row;
    };
    const std::size_t none[3] = {0, 0, 0};
    std::snprintf(row, sizeof(row), "%-*s  %-7s  %-13s  %-13s  %s\n", static_cast<int>(width), "script",
                  "policy", "nodes", "lines", "options");
    out += row;
    std::size_t grandTotal[3] = {0, 0, 0};
    std::size_t grandAny[3] = {0, 0, 0};
    for (const Script* script : Scripts()) {
        const Tally tally = TallyOf(*script, _columns.size());
        for (std::size_t c = 0; c < _columns.size(); ++c) {
            const std::size_t reached[3] = {tally.reached[0][c], tally.reached[1][c], tally.reached[2][c]};
            // The file name stands only on a script's first row; the rows for its other columns
            // leave that cell blank.
            line(c == 0 ? script->file : "", _columns[c], reached, tally.total);
        }
        // With no columns the loop above prints nothing, so this row has to carry the file name
        // itself.
        line(_columns.empty() ? script->file : "", "any", _columns.empty() ? none : tally.any, tally.total);
        for (int k = 0; k < 3; ++k) {
            grandTotal[k] += tally.total[k];
            grandAny[k] += tally.any[k];
        }
    }
    line("every script", "any", grandAny, grandTotal);
    // Delays the heading until the first unreached item turns up, so a fully covered story ends
    // with the table.
    bool header = false;
    for (const Script* script : Scripts()) {
        for (const Item* item : InWrittenOrder(*script)) {
            if (ReachedAnywhere(*item)) {
                continue;
            }
            if (!header) {
                out += "never reached:\n";
                header = true;
            }
            out += "  " + script->file + ":" + std::to_string(item->sourceLine) + ": " +
                   CoverageKindName(item->kind) + " " + item->text + "\n";
        }
    }
    return out;
}

nlohmann::json StoryCoverage::ToJson() const {
    nlohmann::json scripts = nlohmann::json::array();
    // The order must follow the values of Kind, because the same index `k` reads the tallies.
    static constexpr const char* kKinds[3] = {"nodes", "lines", "options"};
    for (const Script* script : Scripts()) {
        const Tally tally = TallyOf(*script, _columns.size());
        nlohmann::json entry = {{"file", script->file}};
        for (int k = 0; k < 3; ++k) {
            nlohmann::json reached = nlohmann::json::object();
            for (std::size_t c = 0; c < _columns.size(); ++c) {
                reached[_columns[c]] = tally.reached[k][c];
            }
            reached["any"] = tally.any[k];
            entry[kKinds[k]] = {{"total", tally.total[k]}, {"reached", reached}};
        }
        nlohmann::json items = nlohmann::json::array();
        for (const Item* item : InWrittenOrder(*script)) {
            // Created as an object explicitly, so that with no columns it is written as {} and not
            // as null.
            nlohmann::json hits = nlohmann::json::object();
            for (std::size_t c = 0; c < _columns.size(); ++c) {
                hits[_columns[c]] = c < item->hits.size() ? item->hits[c] : 0;
            }
            items.push_back({{"kind", CoverageKindName(item->kind)},
                             {"line", item->sourceLine},
                             {"text", item->text},
                             {"reached", hits}});
        }
        entry["items"] = std::move(items);
        scripts.push_back(std::move(entry));
    }
    return {{"columns", _columns}, {"scripts", std::move(scripts)}};
}

}  // namespace Yarn
