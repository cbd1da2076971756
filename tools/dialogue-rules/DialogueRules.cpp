/*
 * Checks compiled dialogue programs one at a time and gathers facts that can be judged only across
 * them. CheckProgram passes on the compiler's diagnostics, adds command and line id errors, and
 * records line ids and variable uses in members shared between calls. VariableWarnings compares
 * those uses, so it belongs after the last CheckProgram call. A program checked with reported off
 * adds to the shared records without producing messages of its own.
 */
#include "DialogueRules.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ClosestName.h"

#include "LineTags.h"

namespace {

// The compiler's words for a link or jump whose node is missing (it only warns: a game that loads
// a script with one can still play its other nodes).
constexpr std::string_view kMissingNode = "there is no node named '";

// The size test matters because the prefix itself ends in a quote: a message of just the prefix
// would pass the last test, and the name length computed in CheckProgram would wrap around.
bool IsMissingNodeWarning(const Yarn::Diagnostic& diagnostic) {
    const std::string& message = diagnostic.message;
    return diagnostic.severity == Yarn::Severity::Warning && message.rfind(kMissingNode, 0) == 0 &&
           message.size() > kMissingNode.size() && message.back() == '\'';
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The column (1-based) of `name` as a whole word on `text`, or 1.
std::uint32_t ColumnOf(std::string_view text, std::string_view name) {
    // A match followed by a name character is part of a longer name, so the search moves on. For
    // "$gold" on "set $golden to $gold" the match at offset 4 is passed over and the one at 15
    // gives column 16.
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if (end >= text.size() || !IsNameChar(text[end])) {
            return static_cast<std::uint32_t>(at + 1);
        }
    }
    return 1;
}

}  // namespace

void DialogueRules::CheckProgram(const Yarn::CompileResult& result, const std::vector<std::string>& texts,
                                 const CommandDeclarations* commands, const WordSources& words, bool reported,
                                 std::vector<Yarn::Diagnostic>& out) {
    std::vector<std::string> titles;
    if (result.program != nullptr) {
        for (const Yarn::Node& node : result.program->Nodes()) {
            titles.push_back(node.title);
        }
    }
    if (reported) {
        for (Yarn::Diagnostic diagnostic : result.diagnostics) {
            if (IsMissingNodeWarning(diagnostic)) {
                // When played, the dialogue cannot go on from there.
                const std::string& message = diagnostic.message;
                // In "there is no node named 'Shop'" the prefix has 24 characters and the whole
                // 29, so 29 - 24 - 1 leaves 4 for the name. It is copied out before the hint is
                // appended to the same message.
                const std::string name =
                    message.substr(kMissingNode.size(), message.size() - kMissingNode.size() - 1);
                diagnostic.severity = Yarn::Severity::Error;
                diagnostic.message += DidYouMean(name, titles);
            }
            out.push_back(std::move(diagnostic));
        }
    }
    if (result.program == nullptr) {
        return;
    }
    const Yarn::Program& program = *result.program;
    if (reported && commands != nullptr) {
        for (Yarn::Diagnostic& problem : commands->Check(program, texts, words)) {
            out.push_back(std::move(problem));
        }
    }
    // Indexed by file number below, so texts must be in the order in which the program's files
    // were added.
    std::vector<std::vector<Yarn::SourceLine>> lines;
    for (const std::string& text : texts) {
        lines.push_back(Yarn::SplitLines(text));
    }
    for (std::size_t i = 0; i < program.LineCount(); ++i) {
        const Yarn::LineInfo& info = program.Line(static_cast<std::uint32_t>(i));
        const std::string_view id = LineId(info);
        if (id.empty()) {
            continue;
        }
        const std::string where = program.FileName(info.file) + ":" + std::to_string(info.line);
        // emplace keeps the first place seen, so a third use of an id also points to the first. It
        // runs before the test of reported, so an id from an unreported program can still clash
        // with a later reported one.
        const auto [first, added] = _lineIds.emplace(std::string(id), where);
        if (added || !reported) {
            continue;
        }
        Yarn::Diagnostic duplicate;
        duplicate.severity = Yarn::Severity::Error;
        duplicate.file = program.FileName(info.file);
        duplicate.line = info.line;
        duplicate.column = 1;
        // Line numbers start at 1 and the vector at 0. A place outside the given texts keeps
        // column 1 and has no source line.
        if (info.file < lines.size() && info.line >= 1 && info.line <= lines[info.file].size()) {
            duplicate.sourceLine = std::string(lines[info.file][info.line - 1].text);
            duplicate.column = ColumnOf(duplicate.sourceLine, "#line:" + std::string(id));
        }
        duplicate.message = "the line id '" + std::string(id) + "' is already the id of the line at " +
                            first->second +
                            "; each line needs its own (remove this one and run "
                            "pactum-dialogue tag)";
        out.push_back(std::move(duplicate));
    }
    for (const Yarn::Node& node : program.Nodes()) {
        for (std::size_t i = 0; i < node.code.size(); ++i) {
            const Yarn::Instruction& instruction = node.code[i];
            if (instruction.op != Yarn::OpCode::PushVariable &&
                instruction.op != Yarn::OpCode::StoreVariable) {
                continue;
            }
            VariableUse use;
            use.name = program.String(instruction.a);
            use.set = instruction.op == Yarn::OpCode::StoreVariable;
            use.reported = reported;
            use.where.severity = Yarn::Severity::Warning;
            use.where.file = program.FileName(node.file);
            // sourceLines is matched to code by index; an instruction past its end is placed at
            // the node's own line.
            use.where.line = i < node.sourceLines.size() ? node.sourceLines[i] : node.line;
            use.where.column = 1;
            if (node.file < lines.size() && use.where.line >= 1 &&
                use.where.line <= lines[node.file].size()) {
                use.where.sourceLine = std::string(lines[node.file][use.where.line - 1].text);
                use.where.column = ColumnOf(use.where.sourceLine, use.name);
            }
            _uses.push_back(std::move(use));
        }
    }
}

std::vector<Yarn::Diagnostic> DialogueRules::VariableWarnings() const {
    std::set<std::string, std::less<>> set;
    // Starting from the names the game reads keeps a variable that scripts set just for the game
    // from being warned about.
    std::set<std::string, std::less<>> read(_readByGame.begin(), _readByGame.end());
    for (const VariableUse& use : _uses) {
        (use.set ? set : read).insert(use.name);
    }
    const std::vector<std::string> setNames(set.begin(), set.end());
    const std::vector<std::string> readNames(read.begin(), read.end());
    std::vector<Yarn::Diagnostic> warnings;
    std::set<std::string, std::less<>> told;
    for (const VariableUse& use : _uses) {
        if (!use.reported) {
            continue;
        }
        const bool unmatched = use.set ? read.count(use.name) == 0 : set.count(use.name) == 0;
        // One told set serves both warnings: a used name is in at least one of the two sets, so it
        // cannot be unmatched both ways. The insert comes second, so it runs just for unmatched
        // names, and the first reported use carries the warning.
        if (!unmatched || !told.insert(use.name).second) {
            continue;
        }
        Yarn::Diagnostic warning = use.where;
        if (use.set) {
            // The hint is drawn from the opposite list: if "$glod" is set and "$gold" is read, the
            // names that are read hold the likely match.
            warning.message = use.name + " is set but never read by any script or the game" +
                              DidYouMean(use.name, readNames);
        } else {
            warning.message = use.name + " is read but never set by any script, so it always reads as unset" +
                              DidYouMean(use.name, setNames);
        }
        warnings.push_back(std::move(warning));
    }
    return warnings;
}
