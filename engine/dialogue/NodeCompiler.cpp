/*
 * Compiles one node's source lines into stack-machine code in a single pass, by recursive descent.
 * ParseBlock takes statements from a shared cursor, the line `_index` plus the offset `_resume`
 * within it, and hands each to the method for its kind; <<if>> and options call ParseBlock again
 * for their bodies. Jumps are emitted before their targets are known and patched once the code has
 * grown that far. Errors go to the reporter and compilation carries on: a failing statement takes
 * its code back out, so that one pass can report several errors.
 */
#include "engine/dialogue/NodeCompiler.h"

#include "engine/dialogue/ExpressionParser.h"
#include "engine/dialogue/TextParser.h"
#include "engine/dialogue/TextScan.h"

namespace Yarn {

namespace {

using TextScan::IsSpace;
using TextScan::IsWordChar;
using TextScan::Trim;

// Returns text.size() when only spaces are left, so callers must test the result before indexing
// with it.
std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// `pos` may equal text.size(), which compares an empty piece and gives false, but must not exceed
// it: substr throws then.
bool StartsWith(std::string_view text, std::size_t pos, std::string_view prefix) {
    return text.substr(pos, prefix.size()) == prefix;
}

std::string TooDeep() {
    return "this is nested too deeply (more than " + std::to_string(NodeCompiler::kMaxNesting) +
           " levels of <<if>> and options inside each other)";
}

}  // namespace

// Returns the column of the first character that is not a space and puts its offset in
// `contentStart`; the two differ once tabs are involved. A tab moves to the next multiple of 8, so
// three spaces and a tab give 8, while a tab and three spaces give 11.
int NodeCompiler::MeasureIndent(std::string_view text, std::size_t& contentStart) {
    int indent = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsSpace(text[i]); ++i) {
        indent = text[i] == '\t' ? (indent / 8 + 1) * 8 : indent + 1;
        // The cap keeps `indent` from overflowing on an absurdly long run of spaces. Lines beyond
        // it all count as equally indented.
        if (indent > 1000000) {
            indent = 1000000;
        }
    }
    contentStart = i;
    return indent;
}

bool NodeCompiler::IsSkippable(std::string_view content) {
    content = Trim(content);
    return content.empty() || content.substr(0, 2) == "//";
}

// `start` is the offset of a "<<". The word is a view into the line's text, empty when no word
// character follows, and `after` is the offset just past it, where a condition or an expression
// begins.
NodeCompiler::Keyword NodeCompiler::ReadKeyword(const SourceLine& line, std::size_t start) {
    std::size_t pos = SkipSpaces(line.text, start + 2);
    std::size_t end = pos;
    while (end < line.text.size() && IsWordChar(line.text[end])) {
        ++end;
    }
    return {line.text.substr(pos, end - pos), end};
}

// `references` is filled by AddReference while the node compiles, so the pointer has to be set
// before parsing starts. Only the buffers are emptied here: the cursor, `_hasLinks` and the
// too-deep state must be at their starting values on entry.
void NodeCompiler::Compile(Node& node, std::vector<NodeReference>& references) {
    _references = &references;
    _code.Clear();
    _deferred.Clear();
    _options.clear();
    Block top;
    ParseBlock(top, false, 0);
    std::uint32_t lastLine = _lines.empty() ? node.line : _lines.back().number;
    // Link options are only collected where they stand in the node; showing them is the node's
    // last instruction. One link option in any branch is enough to end the node with ShowLinks,
    // even if that branch does not run.
    _code.Emit(_hasLinks ? OpCode::ShowLinks : OpCode::Stop, lastLine);
    node.code.assign(_code.code.begin(), _code.code.end());
    node.sourceLines.assign(_code.lines.begin(), _code.lines.end());
}

// Finds the next statement without consuming it: calling again before the cursor moves gives the
// same one. That lets ParseBlock return at a statement its caller must handle, such as an <<else>>
// or a line indented less.
bool NodeCompiler::NextStatement(std::size_t& start, int& indent) {
    if (_resume != kLineStart) {
        start = _start = _resume;
        // A statement in the middle of a line has the indentation of the whole line, not its own
        // column, so it stays in the same body as the text before it.
        indent = _lineIndent;
        return true;
    }
    for (; _index < _lines.size(); ++_index) {
        indent = MeasureIndent(_lines[_index].text, start);
        if (!IsSkippable(_lines[_index].text.substr(start))) {
            _start = start;
            _lineIndent = indent;
            return true;
        }
    }
    return false;
}

// Moves on after a statement that ended at `pos`. Other content makes the rest of the line a
// statement of its own; hashtags, a comment or nothing end the line. In the first case the result
// is true and `tags` is left untouched.
bool NodeCompiler::ContinueAfter(const SourceLine& line, std::size_t pos, std::vector<std::string>* tags,
                                 std::string_view what) {
    pos = SkipSpaces(line.text, pos);
    if (pos < line.text.size() && line.text[pos] != '#' && !StartsWith(line.text, pos, "//")) {
        _resume = pos;
        return true;
    }
    // The cursor moves before the tail is checked, so a bad tail gives false but is not read again
    // as a statement. `line` stays usable, since it refers to the entry in `_lines` and not to the
    // cursor.
    NextLine();
    return ParseTail(line, pos, tags, what);
}

// Compiles statements until the block ends and tells the caller why. For Dedent, ElseIf, Else and
// EndIf the cursor still stands on the statement that ended it, which the caller reads itself.
// `inIf` says whether an <<if>> is waiting for such a keyword; `depth` counts the levels already
// open.
NodeCompiler::End NodeCompiler::ParseBlock(Block& block, bool inIf, int depth) {
    std::size_t start = 0;
    int indent = 0;
    while (NextStatement(start, indent)) {
        const SourceLine& line = _lines[_index];
        std::size_t statementLine = _index;
        std::size_t statementResume = _resume;
        // Only an option's body has a parentIndent of 0 or more. An <<if>> inside the body passes
        // on the same block, so a dedent ends the <<if>> as well and then the body.
        if (block.parentIndent >= 0) {
            if (indent <= block.parentIndent) {
                return End::Dedent;
            }
            if (block.bodyIndent < 0) {
                // The body's first statement sets its indentation. With "->" at 0 and a first line
                // at 4, a line at 6 is accepted, one at 2 is reported and one at 0 ends the body.
                block.bodyIndent = indent;
            } else if (indent < block.bodyIndent) {
                _reporter.Error(line, start,
                                "bad indentation: this line is indented less than the lines above it in the "
                                "option's body, but more than the option's '->'");
                // Taking over the smaller indentation gives one error for a run of such lines
                // instead of one for each.
                block.bodyIndent = indent;
            }
        }
        std::string_view text = line.text;
        if (StartsWith(text, start, "->")) {
            // At depth kMaxNesting no further level is opened, which bounds the recursion between
            // ParseBlock, ParseIf and ParseShortcutGroup however deep the script nests.
            if (depth + 1 > kMaxNesting) {
                ReportTooDeep(line, start);
                NextLine();
                continue;
            }
            ParseShortcutGroup(indent, depth + 1);
            continue;
        }
        if (StartsWith(text, start, "<<")) {
            Keyword keyword = ReadKeyword(line, start);
            if (keyword.word == "elseif" || keyword.word == "else" || keyword.word == "endif") {
                if (_skippedIfs > 0) {
                    // Belongs to an <<if>> left out for being too deep: already reported.
                    _skippedIfs -= keyword.word == "endif" ? 1 : 0;
                    NextLine();
                    continue;
                }
                if (inIf) {
                    return keyword.word == "endif" ? End::EndIf
                                                   : (keyword.word == "else" ? End::Else : End::ElseIf);
                }
                _reporter.Error(
                    line, start,
                    "<<" + std::string(keyword.word) +
                        ">> has no <<if>> to belong to (an <<if>> outside an option's body cannot be "
                        "continued inside it)");
                NextLine();
                continue;
            }
            if (keyword.word == "if") {
                if (depth + 1 > kMaxNesting) {
                    ReportTooDeep(line, start);
                    // The branch keywords of a left-out <<if>> still follow in the text. The count
                    // lets them be passed over until its <<endif>>: with two left out inside each
                    // other it is 2, the first <<endif>> makes it 1 and the second 0.
                    ++_skippedIfs;
                    NextLine();
                    continue;
                }
                ParseIf(block, depth + 1);
                continue;
            }
            ParseCommand(line, start, keyword);
        } else if (StartsWith(text, start, "[[")) {
            ParseLinks(line, start);
        } else if (text[start] == '#') {
            _reporter.Error(
                line, start,
                "a line cannot start with '#': hashtags go at the end of a line, option or command");
        } else {
            ParseLine(line, start);
        }
        // A statement that failed leaves the rest of its line unread.
        if (_index == statementLine && _resume == statementResume) {
            // Plain lines rely on this step too: ParseLine does not move the cursor unless
            // something else follows on the same line. Without it the loop would read the same
            // statement forever. A statement that moved the cursor, even only along its line, is
            // left where it stopped.
            NextLine();
        }
    }
    return End::Body;
}

void NodeCompiler::ReportTooDeep(const SourceLine& line, std::size_t start) {
    // Once per node: everything nested deeper is left out, and saying so on every line helps no one.
    if (!_reportedTooDeep) {
        _reporter.Error(line, start, TooDeep());
        _reportedTooDeep = true;
    }
}

// Appends the condition's code to `out`. `end` is set, just past the ">>", only on success; on
// failure `out` may hold part of an expression, which the caller has to cut off or throw away.
bool NodeCompiler::ParseCondition(const SourceLine& line, Keyword keyword, CodeBuffer& out,
                                  std::size_t& end) {
    std::size_t pos = SkipSpaces(line.text, keyword.after);
    if (StartsWith(line.text, pos, ">>") || pos >= line.text.size()) {
        _reporter.Error(line, pos,
                        "<<" + std::string(keyword.word) + ">> needs a condition, like <<" +
                            std::string(keyword.word) + " $gold > 5>>");
        return false;
    }
    ExpressionParser expression(line, _reporter, _builder, out);
    if (!expression.Parse(pos)) {
        return false;
    }
    if (!ExpectCommandEnd(line, pos, "<<" + std::string(keyword.word) + ">>")) {
        return false;
    }
    end = pos;
    return true;
}

bool NodeCompiler::ExpectCommandEnd(const SourceLine& line, std::size_t& pos, std::string_view what) {
    pos = SkipSpaces(line.text, pos);
    if (StartsWith(line.text, pos, ">>")) {
        pos += 2;
        return true;
    }
    CodeBuffer unused;
    // This parser only names the token at `pos` for the message, so its output buffer is never
    // used. In <<if $a = 5>> the expression ends after $a and the token found is '=', which gets
    // its own advice.
    ExpressionParser describer(line, _reporter, _builder, unused);
    std::string found = describer.Describe(pos);
    if (found == "'='") {
        _reporter.Error(line, pos, "use '==' or 'is' to compare; '=' only sets a variable in <<set>>");
    } else {
        _reporter.Error(line, pos, "expected '>>' to end the " + std::string(what) + ", but found " + found);
    }
    return false;
}

// Whatever the outcome, the code ends up with one condition for the JumpIfFalse that ParseIf emits
// next, and the cursor is past the keyword.
void NodeCompiler::EmitCondition(const SourceLine& line, Keyword keyword, std::size_t& pos) {
    std::uint32_t codeStart = _code.Size();
    if (ParseCondition(line, keyword, _code, pos)) {
        ContinueAfter(line, pos, nullptr, "'>>'");
        return;
    }
    // Reported; the branch compiles as never taken, so that the rest of the node is still checked.
    _code.Truncate(codeStart);
    _code.Emit(OpCode::PushBool, line.number, 0);
    NextLine();
}

// `pendingFalse` is the JumpIfFalse of the latest condition, still without a target; `toEnd` holds
// the jumps that leave finished branches. With one instruction each for the condition, X and Y,
// "if X else Y" becomes 0 condition, 1 JumpIfFalse to 4, 2 X, 3 Jump to 5, 4 Y, and the code goes
// on at 5.
void NodeCompiler::ParseIf(Block& block, int depth) {
    const SourceLine& ifLine = _lines[_index];
    std::size_t ifStart = _start;
    std::size_t pos = 0;
    EmitCondition(ifLine, ReadKeyword(ifLine, ifStart), pos);
    std::uint32_t pendingFalse = _code.Emit(OpCode::JumpIfFalse, ifLine.number);
    bool hasPendingFalse = true;
    std::vector<std::uint32_t> toEnd;
    bool sawElse = false;
    End end = ParseBlock(block, true, depth);
    while (end == End::ElseIf || end == End::Else) {
        const SourceLine& line = _lines[_index];
        Keyword keyword = ReadKeyword(line, _start);
        if (sawElse) {
            // Only the keyword's line is dropped; the statements after it are compiled as more of
            // the <<else>> branch, so the search for the <<endif>> goes on.
            _reporter.Error(line, _start, "<<" + std::string(keyword.word) + ">> cannot come after <<else>>");
            NextLine();
        } else {
            // This jump must be emitted before the false target is patched. The other way round, a
            // false condition would land on the jump and skip the next branch as well.
            toEnd.push_back(_code.Emit(OpCode::Jump, line.number));
            _code.code[pendingFalse].a = _code.Size();
            hasPendingFalse = false;
            if (end == End::ElseIf) {
                EmitCondition(line, keyword, pos);
                pendingFalse = _code.Emit(OpCode::JumpIfFalse, line.number);
                hasPendingFalse = true;
            } else {
                sawElse = true;
                pos = keyword.after;
                if (ExpectCommandEnd(line, pos, "<<else>>")) {
                    ContinueAfter(line, pos, nullptr, "'>>'");
                } else {
                    NextLine();
                }
            }
        }
        end = ParseBlock(block, true, depth);
    }
    if (end == End::EndIf) {
        const SourceLine& line = _lines[_index];
        pos = ReadKeyword(line, _start).after;
        if (ExpectCommandEnd(line, pos, "<<endif>>")) {
            ContinueAfter(line, pos, nullptr, "'>>'");
        } else {
            NextLine();
        }
    } else {
        // Reached when the node ends or when an option's body is dedented before the <<endif>>.
        // The error points at the <<if>>, and the jumps below are still patched so that none is
        // left without a target.
        _reporter.Error(ifLine, ifStart, "this <<if>> is never closed: add <<endif>> after its last line");
    }
    if (hasPendingFalse) {
        _code.code[pendingFalse].a = _code.Size();
    }
    for (std::uint32_t jump : toEnd) {
        _code.code[jump].a = _code.Size();
    }
}

// Bodies are compiled first, because each AddShortcut needs the address of its body. Two plain
// options with one-instruction bodies give 0 Jump to 5, 1 body, 2 Jump to 8, 3 body, 4 Jump to 8,
// 5 and 6 AddShortcut with bodies 1 and 3, 7 ShowShortcuts; the code goes on at 8.
void NodeCompiler::ParseShortcutGroup(int groupIndent, int depth) {
    // This group's options are `_options` from `firstOption` on, and their conditions and values
    // `_deferred` from `groupStart` on; a group nested in a body stacks its own above them.
    std::size_t firstOption = _options.size();
    std::uint32_t groupStart = _deferred.Size();
    std::uint32_t skipBodies = _code.Emit(OpCode::Jump, _lines[_index].number);
    std::size_t start = 0;
    int indent = 0;
    while (NextStatement(start, indent)) {
        const SourceLine& line = _lines[_index];
        // The group is a run of "->" statements at exactly the same indentation. Anything else
        // ends it and stays unread for the enclosing block. The first option passes, since
        // ParseBlock has just seen it here.
        if (indent != groupIndent || !StartsWith(line.text, start, "->")) {
            break;
        }
        // Kept in a local until its body is compiled: a group nested in the body grows `_options`,
        // which may move its elements, and shrinks it again before this option is added.
        ShortcutOption option;
        option.sourceLine = line.number;
        std::size_t errorsBefore = _reporter.ErrorCount();
        TextTemplate text;
        std::size_t pos = start + 2;
        std::vector<std::string> tags;
        // In `_deferred` the option's inline values lie from `values` to `condition` and its
        // condition from `condition` to `end`. This is the order of the source; the code that
        // offers the options copies the condition first.
        option.values = _deferred.Size();
        TextParser parser(line, _reporter, _builder, _deferred);
        bool parsed = parser.Parse(pos, TextMode::Line, text);
        option.condition = _deferred.Size();
        if (parsed) {
            TrimTemplate(text);
            if (text.parts.empty() && text.pool.empty()) {
                _reporter.Error(line, start, "this option has no text after '->'");
            }
            if (StartsWith(line.text, pos, "[[")) {
                _reporter.Error(line, pos,
                                "a link '[[...]]' must start its own line, not follow an option's text");
            } else if (StartsWith(line.text, pos, "<<")) {
                Keyword keyword = ReadKeyword(line, pos);
                std::size_t end = 0;
                if (keyword.word != "if") {
                    _reporter.Error(
                        line, pos,
                        "only <<if ...>> may follow an option's text; a command needs a line of its "
                        "own in the option's body");
                } else if (ParseCondition(line, keyword, _deferred, end)) {
                    ParseTail(line, end, &tags, "'>>'");
                }
            } else {
                ParseTail(line, pos, &tags, "the option's text");
            }
            // Read before AddLine moves `text` away.
            option.count = text.valueCount;
        }
        // Comparing the error count also catches a bad tail or condition, whose results are not
        // checked above. The body of an invalid option is still compiled for its errors, but the
        // option is never offered.
        if (_reporter.ErrorCount() == errorsBefore) {
            option.line = AddLine(line, std::move(text), std::move(tags));
            option.valid = true;
        } else {
            _deferred.Truncate(option.values);
        }
        option.end = _deferred.Size();
        NextLine();
        option.body = _code.Size();
        Block body;
        body.parentIndent = groupIndent;
        ParseBlock(body, false, depth);
        option.jumpToEnd = _code.Emit(OpCode::Jump, line.number);
        _options.push_back(option);
    }
    std::span<const ShortcutOption> options(_options.data() + firstOption, _options.size() - firstOption);
    // The options are offered in order. A condition is tested before anything of its option's text
    // is evaluated, so a hidden option's inline values and functions never run.
    _code.code[skipBodies].a = _code.Size();
    for (const ShortcutOption& option : options) {
        if (!option.valid) {
            continue;
        }
        // An empty range means there was no <<if>>, and the option is added unconditionally.
        bool hasCondition = option.end > option.condition;
        std::uint32_t skip = 0;
        if (hasCondition) {
            _code.AppendRange(_deferred, option.condition, option.end);
            skip = _code.Emit(OpCode::JumpIfFalse, option.sourceLine);
        }
        _code.AppendRange(_deferred, option.values, option.condition);
        _code.Emit(OpCode::AddShortcut, option.sourceLine, option.line, option.body, option.count);
        if (hasCondition) {
            _code.code[skip].a = _code.Size();
        }
    }
    _code.Emit(OpCode::ShowShortcuts, options.empty() ? 0 : options.back().sourceLine);
    // Invalid options are included here: their bodies are in the code too, and each ends in a jump
    // that needs a target.
    for (const ShortcutOption& option : options) {
        _code.code[option.jumpToEnd].a = _code.Size();
    }
    // Dropping this group's entries uncovers those of the enclosing group, whose ranges and
    // indices must still hold when its own body returns.
    _deferred.Truncate(groupStart);
    _options.resize(firstOption);
}

void NodeCompiler::ParseLine(const SourceLine& line, std::size_t start) {
    std::size_t errorsBefore = _reporter.ErrorCount();
    // The inline values go straight into the node's code, ahead of the RunLine that shows them;
    // a line with an error takes them out again.
    std::uint32_t codeStart = _code.Size();
    TextTemplate text;
    std::size_t pos = start;
    TextParser parser(line, _reporter, _builder, _code);
    bool ok = ParseLineText(line, parser, pos, text, errorsBefore);
    if (!ok) {
        _code.Truncate(codeStart);
    }
}

// Emits the RunLine and gives true, or gives false with values possibly left in `_code` for
// ParseLine to remove. `errorsBefore` is the count from before the line, so an error refuses the
// line even if the step that reported it gave true.
bool NodeCompiler::ParseLineText(const SourceLine& line, TextParser& parser, std::size_t pos,
                                 TextTemplate& text, std::size_t errorsBefore) {
    if (!parser.Parse(pos, TextMode::Line, text)) {
        return false;
    }
    TrimTemplate(text);
    std::vector<std::string> tags;
    // Scripts written for other Yarn 1 runtimes end a line's text with <<endif>>, <<else>>,
    // <<elseif ...>> or a link ("Off you go [[Road]]"). Those runtimes read the statement as if it
    // began the next line, and so does this one, with a warning that it is not portable.
    bool statementFollows = false;
    if (StartsWith(line.text, pos, "[[")) {
        _reporter.Warning(line, pos,
                          "this link follows the line's text: it is read as if it began the next line; "
                          "put it on a line of its own");
        statementFollows = true;
    } else if (StartsWith(line.text, pos, "<<")) {
        Keyword keyword = ReadKeyword(line, pos);
        const bool closesBlock =
            keyword.word == "endif" || keyword.word == "else" || keyword.word == "elseif";
        if (closesBlock) {
            _reporter.Warning(line, pos,
                              "this <<" + std::string(keyword.word) +
                                  ">> follows the line's text: it is read as if it began the next line; put "
                                  "it on a line of its own");
            statementFollows = true;
        } else if (keyword.word != "if") {
            _reporter.Error(line, pos,
                            "a command cannot follow text on the same line: only <<if ...>> may follow a "
                            "line's text");
            // The command is still read, so that the rest of the node is checked.
            _resume = pos;
            return false;
        }
    }
    if (!statementFollows && StartsWith(line.text, pos, "<<")) {
        Keyword keyword = ReadKeyword(line, pos);
        std::size_t conditionStart = pos;
        // The condition is compiled into a throwaway buffer: its mistakes are reported, but
        // nothing of it reaches the node's code.
        CodeBuffer ignored;
        std::size_t end = 0;
        if (!ParseCondition(line, keyword, ignored, end) || !ParseTail(line, end, &tags, "'>>'")) {
            return false;
        }
        _reporter.Warning(
            line, conditionStart,
            "this <<if>> has no effect after a line: the line always shows; put the line between "
            "<<if ...>> and <<endif>> instead");
    } else if (!statementFollows && !ParseTail(line, pos, &tags, "the line's text")) {
        return false;
    }
    if (_reporter.ErrorCount() != errorsBefore) {
        return false;
    }
    std::uint16_t count = text.valueCount;
    _code.Emit(OpCode::RunLine, line.number, AddLine(line, std::move(text), std::move(tags)), 0, count);
    if (statementFollows) {
        // For "Hi <<endif>>" the RunLine is already emitted and the cursor now stands at offset 3,
        // so ParseBlock meets the <<endif>> as its next statement.
        _resume = pos;
    }
    return true;
}

// Reads the links that stand side by side on a line: [[Node]] emits a jump at once, while
// [[text|Node]] adds an option that is shown at the node's end. An error gives up the rest of the
// line but keeps the links before it.
void NodeCompiler::ParseLinks(const SourceLine& line, std::size_t start) {
    std::size_t pos = start;
    std::vector<std::string> tags;
    std::vector<std::uint32_t> optionLines;
    while (StartsWith(line.text, pos, "[[")) {
        std::size_t open = pos;
        pos += 2;
        std::uint32_t codeStart = _code.Size();
        TextTemplate text;
        TextParser parser(line, _reporter, _builder, _code);
        bool parsed = parser.Parse(pos, TextMode::Link, text);
        if (parsed && pos >= line.text.size()) {
            _reporter.Error(line, open, "this link is never closed: add ']]' at its end");
            parsed = false;
        }
        if (!parsed) {
            _code.Truncate(codeStart);
            return;
        }
        if (line.text[pos] == ']') {
            // [[Node]]: a jump, named by the raw text between the brackets.
            std::string_view name = Trim(line.text.substr(open + 2, pos - open - 2));
            if (text.valueCount > 0) {
                _reporter.Error(line, open + 2, "a jump [[Node]] takes a node's name, not an inline value");
                _code.Truncate(codeStart);
                return;
            }
            if (!CheckNodeName(line, open + 2, name)) {
                return;
            }
            pos = SkipSpaces(line.text, pos + 2);
            // AddReference records the index of the instruction emitted next, so no other code may
            // come between it and its Emit. The instruction starts with kNoNode as its node and
            // keeps the name as an interned string.
            AddReference(line, open + 2, name);
            _code.Emit(OpCode::RunNode, line.number, _builder.InternString(name), kNoNode);
            continue;
        }
        std::size_t nameStart = pos + 1;
        std::size_t close = line.text.find("]]", nameStart);
        if (close == std::string_view::npos) {
            _reporter.Error(line, open, "this link is never closed: add ']]' at its end");
            _code.Truncate(codeStart);
            return;
        }
        std::string_view name = Trim(line.text.substr(nameStart, close - nameStart));
        if (!CheckNodeName(line, nameStart, name)) {
            _code.Truncate(codeStart);
            return;
        }
        pos = close + 2;
        TrimTemplate(text);
        std::uint16_t count = text.valueCount;
        AddReference(line, nameStart, name);
        // The tags are not known until the last link has been read, so the line is added without
        // any and its index is kept in `optionLines`.
        std::uint32_t lineIndex = AddLine(line, std::move(text), std::vector<std::string>());
        optionLines.push_back(lineIndex);
        std::uint32_t added = _code.Emit(OpCode::AddLinkOption, line.number, lineIndex, kNoNode, count);
        _code.code[added].c = _builder.InternString(name);
        _hasLinks = true;
        pos = SkipSpaces(line.text, pos);
    }
    // Hashtags after the last link belong to every link option of the line.
    if (ContinueAfter(line, pos, &tags, "']]'")) {
        for (std::uint32_t index : optionLines) {
            _builder.MutableLine(index).tags = tags;
        }
    }
}

void NodeCompiler::ParseCommand(const SourceLine& line, std::size_t start, Keyword keyword) {
    // Like a line's values, the command's code goes straight into the node's and is taken out again
    // when the command has an error.
    std::uint32_t codeStart = _code.Size();
    if (!EmitCommand(line, start, keyword)) {
        _code.Truncate(codeStart);
    }
}

bool NodeCompiler::EmitCommand(const SourceLine& line, std::size_t start, Keyword keyword) {
    std::size_t errorsBefore = _reporter.ErrorCount();
    std::size_t pos = keyword.after;
    std::vector<std::string> tags;
    if (keyword.word == "set") {
        ExpressionParser expression(line, _reporter, _builder, _code);
        if (!expression.ParseAssignment(pos) || !ExpectCommandEnd(line, pos, "<<set>>")) {
            return false;
        }
    } else if (keyword.word == "call") {
        // The call's result stays on the stack, hence the Pop below. An expression such as 1 + 2
        // is refused, because only a lone function call counts.
        ExpressionParser expression(line, _reporter, _builder, _code);
        std::size_t callStart = SkipSpaces(line.text, pos);
        if (!expression.Parse(pos)) {
            return false;
        }
        if (!expression.LastWasCall()) {
            _reporter.Error(line, callStart,
                            "<<call>> needs a function call, like <<call play_sound(\"bell\")>>");
            return false;
        }
        if (!ExpectCommandEnd(line, pos, "<<call>>")) {
            return false;
        }
        _code.Emit(OpCode::Pop, line.number);
    } else if (keyword.word == "stop" && StartsWith(line.text, SkipSpaces(line.text, pos), ">>")) {
        // Only a bare <<stop>> ends the dialogue. <<stop music>> fails the test for ">>" and
        // becomes an ordinary command with the text "stop music".
        pos = SkipSpaces(line.text, pos) + 2;
        _code.Emit(OpCode::Stop, line.number);
    } else {
        TextTemplate text;
        // Goes back to just after "<<", because the word already read as the keyword is part of
        // the command's text.
        pos = start + 2;
        TextParser parser(line, _reporter, _builder, _code);
        if (!parser.Parse(pos, TextMode::Command, text)) {
            return false;
        }
        if (pos >= line.text.size()) {
            _reporter.Error(line, start, "this command is never closed: add '>>' at its end");
            return false;
        }
        pos += 2;
        TrimTemplate(text);
        if (text.parts.empty() && text.pool.empty()) {
            _reporter.Error(line, start, "this command is empty: write its name between '<<' and '>>'");
            return false;
        }
        // Runs before the command is emitted because AddLine needs the hashtags. On failure the
        // cursor has already left the line, so ParseBlock does not skip another.
        if (!ContinueAfter(line, pos, &tags, "'>>'")) {
            return false;
        }
        std::uint16_t count = text.valueCount;
        _code.Emit(OpCode::RunCommand, line.number, AddLine(line, std::move(text), std::move(tags)), 0,
                   count);
        return true;
    }
    // Hashtags after <<set>>, <<call>> and <<stop>> are checked but then dropped, as these have no
    // line entry to carry them.
    return ContinueAfter(line, pos, &tags, "'>>'") && _reporter.ErrorCount() == errorsBefore;
}

// Accepts hashtags, then a comment or the end of the line. `pos` is a copy, so the caller's offset
// does not move; with null `tags` the hashtags are checked and discarded.
bool NodeCompiler::ParseTail(const SourceLine& line, std::size_t pos, std::vector<std::string>* tags,
                             std::string_view what) {
    std::string_view text = line.text;
    bool afterTags = false;
    while (true) {
        pos = SkipSpaces(text, pos);
        if (pos >= text.size() || StartsWith(text, pos, "//")) {
            return true;
        }
        if (text[pos] != '#') {
            std::string message = afterTags ? "only more hashtags or a comment may follow a hashtag"
                                            : "only hashtags or a comment may follow " + std::string(what);
            if (StartsWith(text, pos, "<<")) {
                message += "; a command needs a line of its own";
            }
            _reporter.Error(line, pos, message);
            return false;
        }
        std::size_t end = pos + 1;
        // A tag ends at a space, '#', '$' or '<' and is stored without its '#'. "#a#b" gives "a"
        // and "b", but "#a//b" is the single tag "a//b": a comment needs a space before it.
        while (end < text.size() && !IsSpace(text[end]) && text[end] != '#' && text[end] != '$' &&
               text[end] != '<') {
            ++end;
        }
        if (end == pos + 1) {
            _reporter.Error(line, pos, "a '#' must be followed by the hashtag's text, like #happy");
            return false;
        }
        if (tags != nullptr) {
            tags->emplace_back(text.substr(pos + 1, end - pos - 1));
        }
        afterTags = true;
        pos = end;
    }
}

// Checks only the form of the name, not whether such a node exists. Callers pass it trimmed, so a
// space found here lies inside the name.
bool NodeCompiler::CheckNodeName(const SourceLine& line, std::size_t offset, std::string_view name) {
    if (name.empty()) {
        _reporter.Error(line, offset, "this link needs the name of the node it goes to");
        return false;
    }
    for (char c : name) {
        if (IsSpace(c) || std::string_view("[]<>{}|:#$").find(c) != std::string_view::npos) {
            _reporter.Error(line, offset,
                            "'" + std::string(name) +
                                "' cannot be a node's name: names cannot contain spaces or " +
                                "any of [ ] < > { } | : # $");
            return false;
        }
    }
    return true;
}

void NodeCompiler::AddReference(const SourceLine& line, std::size_t offset, std::string_view destination) {
    // The probe writes to a scratch list instead of the node's diagnostics. It serves to build a
    // diagnostic with the file and position of the link, which travels with the reference without
    // being reported here.
    Reporter probe(_reporter.File(), _scratchDiagnostics);
    probe.Warning(line, offset, {});
    NodeReference reference;
    reference.instruction = _code.Size();
    reference.destination = std::string(destination);
    reference.where = std::move(_scratchDiagnostics.back());
    _scratchDiagnostics.clear();
    _references->push_back(std::move(reference));
}

// Takes over `text` and `tags`, so callers read valueCount beforehand. The result is the index in
// the builder's line table that instructions carry as their operand.
std::uint32_t NodeCompiler::AddLine(const SourceLine& line, TextTemplate&& text,
                                    std::vector<std::string>&& tags) {
    return _builder.AddLine(std::move(text), std::move(tags), _file, line.number);
}

}  // namespace Yarn
