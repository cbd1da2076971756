#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/dialogue/CodeBuffer.h"
#include "engine/dialogue/Diagnostic.h"

namespace Yarn {

class TextParser;

// A shortcut option waiting for the end of its group. Its inline values are
// `_deferred` [values, condition), its condition [condition, end) (empty when it has none).
struct ShortcutOption {
    std::uint32_t values = 0;
    std::uint32_t condition = 0;
    std::uint32_t end = 0;
    std::uint32_t line = 0;  // its text in the line table
    std::uint16_t count = 0;
    std::uint32_t body = 0;       // the first instruction of its body
    std::uint32_t jumpToEnd = 0;  // the jump at the end of its body
    std::uint32_t sourceLine = 0;
    bool valid = false;
};
// Buffers that one compiler reuses from node to node, so that compiling a node allocates little
// more than the node's own code.
struct NodeScratch {
    CodeBuffer code;
    CodeBuffer deferred;  // shortcut options' conditions and values, emitted at their group's end
    std::vector<ShortcutOption> options;
};

// A link or jump to a node by name, resolved once every file is compiled.
struct NodeReference {
    std::uint32_t node = 0;         // index of the node that holds the instruction
    std::uint32_t instruction = 0;  // its RunNode or AddLinkOption
    std::string destination;
    Diagnostic where;  // the location, ready to become a warning if the node does not exist
};

// Compiles the body of one node: lines, commands, <<set>>, <<call>>, <<if>> blocks, <<stop>>,
// link options, jumps and shortcut-option groups.
//
// Statements that end with '>>' or ']]' may be followed by more statements on the same line
// (`<<set $a to 1>><<set $b to 2>>`, `<<if $key>>[[Open|Door]]<<endif>>`); only a line's text
// runs to the end of its line, so text followed by a command other than its <<if>> is an error.
//
// Indentation matters only under shortcut options: an option's body is the run of lines indented
// deeper than its '->' (a tab counts to the next multiple of 8 columns). Everywhere else it is
// free. Blocks nest at most kMaxNesting deep; deeper ones are reported, never followed.
class NodeCompiler {
public:
    static constexpr int kMaxNesting = 64;

    NodeCompiler(std::span<const SourceLine> body, Reporter& reporter, ProgramBuilder& builder,
                 std::uint32_t fileIndex, NodeScratch& scratch)
        : _lines(body),
          _reporter(reporter),
          _builder(builder),
          _file(fileIndex),
          _code(scratch.code),
          _deferred(scratch.deferred),
          _options(scratch.options) {}

    // Fills `node.code` and `node.sourceLines`; the links and jumps found go to `references`
    // (with `node` still to be set by the caller).
    void Compile(Node& node, std::vector<NodeReference>& references);

private:
    enum class End { Body, Dedent, ElseIf, Else, EndIf };
    struct Block {
        int parentIndent = -1;  // the '->' of the option whose body this is, or -1
        int bodyIndent = -1;    // set by the body's first line
    };
    struct Keyword {
        std::string_view word;
        std::size_t after = 0;  // just past the word
    };

    End ParseBlock(Block& block, bool inIf, int depth);
    void ParseIf(Block& block, int depth);
    void ParseShortcutGroup(int groupIndent, int depth);
    void ParseLine(const SourceLine& line, std::size_t start);
    bool ParseLineText(const SourceLine& line, TextParser& parser, std::size_t pos, TextTemplate& text,
                       std::size_t errorsBefore);
    void ParseLinks(const SourceLine& line, std::size_t start);
    void ParseCommand(const SourceLine& line, std::size_t start, Keyword keyword);
    bool EmitCommand(const SourceLine& line, std::size_t start, Keyword keyword);
    // Emits an <<if>> or <<elseif>> condition (a false one when it has an error) and moves past it.
    void EmitCondition(const SourceLine& line, Keyword keyword, std::size_t& pos);
    // The condition of <<if>>, <<elseif>> or an option's <<if>> up to its '>>'; `end` is left
    // just past the '>>'.
    bool ParseCondition(const SourceLine& line, Keyword keyword, CodeBuffer& out, std::size_t& end);
    // After a statement that ends at `pos`: hashtags and a comment end the line, anything else is
    // the next statement on it. Moves the cursor past the statement either way.
    bool ContinueAfter(const SourceLine& line, std::size_t pos, std::vector<std::string>* tags,
                       std::string_view what);
    bool ExpectCommandEnd(const SourceLine& line, std::size_t& pos, std::string_view what);
    bool ParseTail(const SourceLine& line, std::size_t pos, std::vector<std::string>* tags,
                   std::string_view what);
    bool CheckNodeName(const SourceLine& line, std::size_t offset, std::string_view name);
    void ReportTooDeep(const SourceLine& line, std::size_t start);
    void AddReference(const SourceLine& line, std::size_t offset, std::string_view destination);
    std::uint32_t AddLine(const SourceLine& line, TextTemplate&& text, std::vector<std::string>&& tags);

    // Moves to the next statement: the rest of the current line when a statement ended inside
    // it, else the next line that is not blank or a comment. False at the end of the body.
    bool NextStatement(std::size_t& start, int& indent);
    void NextLine() {
        ++_index;
        _resume = kLineStart;
    }
    static Keyword ReadKeyword(const SourceLine& line, std::size_t start);
    static int MeasureIndent(std::string_view text, std::size_t& contentStart);
    static bool IsSkippable(std::string_view content);

    std::span<const SourceLine> _lines;
    Reporter& _reporter;
    ProgramBuilder& _builder;
    std::uint32_t _file;
    static constexpr std::size_t kLineStart = static_cast<std::size_t>(-1);

    std::size_t _index = 0;
    // Where the next statement begins on line `_index`, or kLineStart for the line's beginning.
    std::size_t _resume = kLineStart;
    std::size_t _start = 0;  // the current statement's first byte on line `_index`
    int _lineIndent = 0;     // the indentation of line `_index`
    CodeBuffer& _code;
    CodeBuffer& _deferred;
    std::vector<ShortcutOption>& _options;
    bool _hasLinks = false;
    bool _reportedTooDeep = false;
    int _skippedIfs = 0;  // <<if>>s left out for nesting too deeply, whose <<endif>> is still to come
    std::vector<NodeReference>* _references = nullptr;
    std::vector<Diagnostic> _scratchDiagnostics;
};

}  // namespace Yarn
