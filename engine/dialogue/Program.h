#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/dialogue/Operators.h"

namespace Yarn {

// The instructions of a compiled node. The virtual machine is a stack machine: expressions push
// values, statements pop them. `a`, `b` and `count` are the operands described next to each code.
enum class OpCode : std::uint8_t {
    PushNumber,     // a: the float's bits
    PushString,     // a: string index
    PushBool,       // a: 0 or 1
    PushNull,       //
    PushVariable,   // a: string index of the variable's name (with its '$')
    StoreVariable,  // a: string index of the name; pops the value
    Pop,            // drops the top value
    Unary,          // a: Operator
    Binary,         // a: Operator
    CallFunction,   // a: string index of the name; count: arguments (pushes the result, or null)
    Jump,           // a: instruction index in this node
    JumpIfFalse,    // a: instruction index; pops the condition
    RunLine,        // a: line index; count: inline values on the stack
    RunCommand,     // a: line index of the command's text; count: inline values
    AddLinkOption,  // a: line index of the text; b: node index (or kNoNode); c: string index of the
                    // node's name; count: inline values
    AddShortcut,    // a: line index; b: instruction index of the body; count: inline values
                    // (an option's condition is a JumpIfFalse over its values and AddShortcut)
    ShowShortcuts,  // delivers the shortcut options gathered since the last ShowShortcuts
    ShowLinks,      // end of a node with links: delivers the pending link options
    RunNode,        // a: string index of the destination's name; b: node index (or kNoNode)
    Stop,           // ends the dialogue; also the end of a node without links
};

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

struct Instruction {
    OpCode op = OpCode::Stop;
    std::uint16_t count = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

// Format functions inside a text: [select {$v} a="..."], [plural ...], [ordinal ...].
enum class FormatKind : std::uint8_t { Select, Plural, Ordinal };

struct FormatCase {
    std::string key;
    // The case's text cut at each '%': the value's text goes between consecutive pieces.
    std::vector<std::string> pieces;
};

struct FormatFunction {
    FormatKind kind = FormatKind::Select;
    std::vector<FormatCase> cases;
};

enum class TextPartKind : std::uint8_t { Literal, Value, Format };

// Literal: `offset`/`length` in the template's pool. Value: `value` is the inline value's index.
// Format: `offset` is the index of the format function, `value` the index of its argument.
struct TextPart {
    TextPartKind kind = TextPartKind::Literal;
    std::uint16_t value = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The text of a line, option or command with its inline expressions and format functions cut
// out. A template without parts is the plain text `pool`.
struct TextTemplate {
    std::string pool;
    std::vector<TextPart> parts;
    std::vector<FormatFunction> formats;
    std::uint16_t valueCount = 0;
};

// One entry of the program's line table: a line, an option text or a command text, with its
// hashtags (metadata, never shown; "line:..." is the localisation id) and where it was written.
struct LineInfo {
    TextTemplate text;
    std::vector<std::string> tags;
    std::uint32_t file = 0;
    std::uint32_t line = 0;
};

struct Node {
    std::string title;
    std::vector<std::string> tags;
    // Every header of the node in order, "title" and "tags" included.
    std::vector<std::pair<std::string, std::string>> headers;
    std::uint32_t file = 0;
    std::uint32_t line = 0;  // the title's line
    // A node tagged rawText keeps its body as text and has no instructions.
    bool isRawText = false;
    std::string rawText;
    std::vector<Instruction> code;
    // The source line of each instruction, for runtime errors.
    std::vector<std::uint32_t> sourceLines;
};

// Looks strings up by std::string_view without making a std::string of them.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// A compiled dialogue: immutable once built, shared by every runner that plays it.
class Program {
public:
    const std::vector<Node>& Nodes() const { return _nodes; }
    const Node* FindNode(std::string_view title) const;
    std::uint32_t NodeIndex(std::string_view title) const;
    const std::string& String(std::uint32_t index) const { return _strings[index]; }
    const LineInfo& Line(std::uint32_t index) const { return _lines[index]; }
    std::size_t LineCount() const { return _lines.size(); }
    const std::string& FileName(std::uint32_t index) const { return _files[index]; }

private:
    friend class ProgramBuilder;

    std::vector<Node> _nodes;
    StringMap<std::uint32_t> _nodeIndex;
    std::vector<std::string> _strings;
    std::vector<LineInfo> _lines;
    std::vector<std::string> _files;
};

// Gathers nodes, strings and lines while compiling; the compiler's only way to fill a Program.
class ProgramBuilder {
public:
    ProgramBuilder();

    std::uint32_t AddFile(std::string name);
    std::uint32_t InternString(std::string_view text);
    std::uint32_t AddLine(TextTemplate&& text, std::vector<std::string>&& tags, std::uint32_t file,
                          std::uint32_t line);
    void ReserveLines(std::size_t more) { _program->_lines.reserve(_program->_lines.size() + more); }
    // Returns false when a node of that title exists already.
    bool AddNode(Node node);
    const Node* FindNode(std::string_view title) const;
    std::vector<Node>& MutableNodes() { return _program->_nodes; }
    LineInfo& MutableLine(std::uint32_t index) { return _program->_lines[index]; }
    const std::string& String(std::uint32_t index) const { return _program->_strings[index]; }
    const std::string& FileName(std::uint32_t index) const { return _program->_files[index]; }

    std::shared_ptr<const Program> Finish();

private:
    std::shared_ptr<Program> _program;
    StringMap<std::uint32_t> _stringIndex;
    // The last strings interned: scripts name the same few variables over and over.
    std::array<std::uint32_t, 8> _recent{};
    std::size_t _nextRecent = 0;
};

}  // namespace Yarn
