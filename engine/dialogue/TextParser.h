#pragma once

#include <cstddef>

#include "engine/dialogue/CodeBuffer.h"
#include "engine/dialogue/Diagnostic.h"

namespace Yarn {

// Where a text ends, by the statement it belongs to.
enum class TextMode {
    Line,     // a line or an option's text: ends at the line's end, '#', '//' or '<<'
    Link,     // the text of [[Text|Node]]: ends at '|' or ']]'
    Command,  // the text of <<command>>: ends at '>>'
};

// Parses a text with inline expressions ({$gold}) and, outside commands, format functions
// ([plural {$n} one="apple" other="apples"]) into a template; each inline value's code goes to
// `out` in order. There is no escape character: '\', a single '<', '>' or '/' are plain text, and
// so are a lone '}' and every '[' that does not open [select], [plural] or [ordinal] (rich-text
// tags such as [b] or [color=red] reach the line view as written). Spaces may stand between the
// parts of a format function, around its '=' too.
class TextParser {
public:
    TextParser(const SourceLine& line, Reporter& reporter, ProgramBuilder& builder, CodeBuffer& out)
        : _line(line), _reporter(reporter), _builder(builder), _out(out) {}

    // From `pos` to the end of the text; `pos` is left on what ended it. Returns false after
    // reporting an error.
    bool Parse(std::size_t& pos, TextMode mode, TextTemplate& result);

private:
    bool ParseValue(std::size_t& pos, TextTemplate& result);
    bool ParseFormat(std::size_t& pos, TextTemplate& result);
    bool ParseCaseText(std::size_t& pos, FormatCase& formatCase);
    bool Fail(std::size_t offset, std::string message);

    const SourceLine& _line;
    Reporter& _reporter;
    ProgramBuilder& _builder;
    CodeBuffer& _out;
};

// Removes spaces and tabs from the ends of the template's literal text.
void TrimTemplate(TextTemplate& text);

}  // namespace Yarn
