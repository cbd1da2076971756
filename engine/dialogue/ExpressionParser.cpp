/*
 * Turns expression text into stack-machine instructions in one pass, without a syntax tree:
 * operands are emitted first, their operator after them. Parse and ParseAssignment are the entry
 * points and reset the position, lookahead, depth and failure flag. Below them ParseLevel,
 * ParseUnary, ParsePrimary and ParseCall call one another and take tokens from Scan through a
 * one-token lookahead, Peek and Next. The first error sets _failed, which silences later reports
 * and makes the recursion unwind. Instructions emitted before an error are not taken back here.
 */
#include "engine/dialogue/ExpressionParser.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "engine/dialogue/TextScan.h"

namespace Yarn {

namespace {

using TextScan::IsDigit;
using TextScan::IsWordChar;
using TextScan::IsWordStart;

struct WordOperator {
    std::string_view word;
    Operator op;
    int level;
};

// Word forms of the operators and the precedence level each belongs to (0 binds loosest).
constexpr WordOperator kWordOperators[] = {
    {"and", Operator::And, 0},         {"or", Operator::Or, 0},    {"xor", Operator::Xor, 0},
    {"is", Operator::Equal, 1},        {"eq", Operator::Equal, 1}, {"neq", Operator::NotEqual, 1},
    {"gt", Operator::Greater, 2},      {"lt", Operator::Less, 2},  {"gte", Operator::GreaterOrEqual, 2},
    {"lte", Operator::LessOrEqual, 2},
};

// Gives the binding strength that ParseLevel compares, from 0 (loosest) to 4. Unary operators get
// -1, below every level, so they can never be taken as binary ones.
int LevelOf(Operator op) {
    switch (op) {
        case Operator::And:
        case Operator::Or:
        case Operator::Xor:
            return 0;
        case Operator::Equal:
        case Operator::NotEqual:
            return 1;
        case Operator::Less:
        case Operator::LessOrEqual:
        case Operator::Greater:
        case Operator::GreaterOrEqual:
            return 2;
        case Operator::Add:
        case Operator::Subtract:
            return 3;
        case Operator::Multiply:
        case Operator::Divide:
        case Operator::Modulo:
            return 4;
        case Operator::Negate:
        case Operator::Not:
            break;
    }
    return -1;
}

}  // namespace

// Reports only the first error since the last reset, because later ones are usually its
// consequences. The result is always false, so callers can write "return Fail(...)".
bool ExpressionParser::Fail(std::size_t offset, std::string message) {
    if (!_failed) {
        _reporter.Error(_line, offset, std::move(message));
    }
    _failed = true;
    return false;
}

// Tags each instruction with the number of the source line being parsed.
void ExpressionParser::Emit(OpCode op, std::uint32_t a, std::uint32_t b, std::uint16_t count) {
    _out.Emit(op, _line.number, a, b, count);
}

// Scans one token at `pos` without disturbing the parse: position and failure flag are put back,
// and the cached lookahead is not touched. Quoted text found there does overwrite _scratch.
std::string ExpressionParser::Describe(std::size_t pos) {
    std::size_t saved = _pos;
    bool savedFailed = _failed;
    _pos = pos;
    _failed = true;  // a lexical problem here is reported by the caller's message, not twice
    Token token;
    Scan(token);
    _pos = saved;
    _failed = savedFailed;
    return Describe(token);
}

std::string ExpressionParser::Describe(const Token& token) const {
    if (token.kind == Tok::End) {
        return "the end of the line";
    }
    // Takes at least one byte, so the quotes in the message are never empty.
    std::size_t end = token.end > token.start ? token.end : token.start + 1;
    // Keep a non-ASCII character whole.
    while (end < _text.size() && (static_cast<unsigned char>(_text[end]) & 0xC0u) == 0x80u) {
        ++end;
    }
    return "'" + std::string(_text.substr(token.start, end - token.start)) + "'";
}

// Reads quoted text whose opening quote is at `start`. The unescaped value goes to _scratch, not
// into the token, and lasts only until the next string is scanned.
bool ExpressionParser::ScanString(Token& token, std::size_t start) {
    token.kind = Tok::String;
    token.start = start;
    _scratch.clear();
    std::size_t i = start + 1;
    while (i < _text.size()) {
        char c = _text[i];
        if (c == '\\' && i + 1 < _text.size() && (_text[i + 1] == '"' || _text[i + 1] == '\\')) {
            _scratch += _text[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            token.end = i + 1;
            return true;
        }
        _scratch += c;
        ++i;
    }
    // Consumes the rest of the line as one Other token and points the error at the opening quote,
    // where the text began.
    token.end = _text.size();
    token.kind = Tok::Other;
    Fail(start, "this text in quotes is never closed: add a '\"' at its end");
    return false;
}

// Reads the token after any spaces or tabs at _pos, without moving _pos; Next does that. At the
// end of the text the token keeps its default kind, End. Lexical errors are reported here, and
// callers learn of them through _failed, since Peek ignores the result.
bool ExpressionParser::Scan(Token& token) {
    std::size_t i = _pos;
    while (i < _text.size() && (_text[i] == ' ' || _text[i] == '\t')) {
        ++i;
    }
    token = Token{};
    token.start = i;
    token.end = i;
    if (i >= _text.size()) {
        return true;
    }
    char c = _text[i];
    // Past the end this is '\0', which matches none of the two-character operators below.
    char next = i + 1 < _text.size() ? _text[i + 1] : '\0';
    if (IsDigit(c)) {
        std::size_t j = i;
        while (j < _text.size() && IsDigit(_text[j])) {
            ++j;
        }
        if (j < _text.size() && _text[j] == '.') {
            // "3." is an error placed at the point, while "3.5" reads on. A number cannot start
            // with a point, because this branch needs a digit first.
            if (j + 1 >= _text.size() || !IsDigit(_text[j + 1])) {
                token.kind = Tok::Other;
                token.end = j + 1;
                return Fail(j, "a number needs digits after its decimal point");
            }
            ++j;
            while (j < _text.size() && IsDigit(_text[j])) {
                ++j;
            }
        }
        token.kind = Tok::Number;
        token.end = j;
        // The range holds only digits and at most one point. Exponents are not part of a number:
        // "1e5" ends it after the 1.
        auto result = std::from_chars(_text.data() + i, _text.data() + j, token.number);
        if (result.ec == std::errc::result_out_of_range) {
            token.number = HUGE_VALF;
        }
        return true;
    }
    if (c == '"') {
        return ScanString(token, i);
    }
    if (c == '$') {
        std::size_t j = i + 1;
        if (j >= _text.size() || !IsWordStart(_text[j])) {
            token.kind = Tok::Other;
            token.end = j;
            return Fail(i, "a variable needs a name after '$', like $gold");
        }
        // The token includes the '$', so variable names are interned with it.
        while (j < _text.size() && IsWordChar(_text[j])) {
            ++j;
        }
        token.kind = Tok::Variable;
        token.end = j;
        return true;
    }
    if (IsWordStart(c)) {
        std::size_t j = i;
        while (j < _text.size() && IsWordChar(_text[j])) {
            ++j;
        }
        token.kind = Tok::Word;
        token.end = j;
        std::string_view word = _text.substr(i, j - i);
        if (word.size() > 3) {
            return true;  // every operator word is short
        }
        // The match is exact and case-sensitive: "and" is an operator, "And" stays a plain word.
        // "to" is not in the table either, and ParseAssignment relies on getting it as a Word.
        for (const WordOperator& entry : kWordOperators) {
            if (entry.word == word) {
                token.kind = Tok::Operator;
                token.op = entry.op;
            }
        }
        if (word == "not") {
            token.kind = Tok::Operator;
            token.op = Operator::Not;
        }
        return true;
    }
    // One character is the default width; two() and the other two-character cases widen it.
    token.end = i + 1;
    auto two = [&](Operator op) {
        token.kind = Tok::Operator;
        token.op = op;
        token.end = i + 2;
        return true;
    };
    auto one = [&](Operator op) {
        token.kind = Tok::Operator;
        token.op = op;
        return true;
    };
    switch (c) {
        case '=':
            if (next == '=') {
                return two(Operator::Equal);
            }
            // A lone '=' is never a comparison. It is no operator, so inside an expression it ends
            // it, and only ParseAssignment accepts it.
            token.kind = Tok::Assign;
            return true;
        case '!':
            return next == '=' ? two(Operator::NotEqual) : one(Operator::Not);
        case '>':
            // ">>" closes a command, so it must not read as two Greater operators. In "$a > 1>>"
            // the expression stops after the 1.
            if (next == '>') {
                token.kind = Tok::Other;
                token.end = i + 2;
                return true;
            }
            return next == '=' ? two(Operator::GreaterOrEqual) : one(Operator::Greater);
        case '<':
            return next == '=' ? two(Operator::LessOrEqual) : one(Operator::Less);
        case '&':
            if (next == '&') {
                return two(Operator::And);
            }
            break;
        case '|':
            if (next == '|') {
                return two(Operator::Or);
            }
            break;
        case '^':
            return one(Operator::Xor);
        case '+':
        case '-':
        case '*':
        case '/':
        case '%': {
            Operator op = c == '+'   ? Operator::Add
                          : c == '-' ? Operator::Subtract
                          : c == '*' ? Operator::Multiply
                          : c == '/' ? Operator::Divide
                                     : Operator::Modulo;
            // "+=" becomes one token that carries Add, which ParseAssignment later emits as the
            // binary operator.
            if (next == '=') {
                token.kind = Tok::CompoundAssign;
                token.op = op;
                token.end = i + 2;
                return true;
            }
            return one(op);
        }
        case '(':
            token.kind = Tok::LeftParen;
            return true;
        case ')':
            token.kind = Tok::RightParen;
            return true;
        case ',':
            token.kind = Tok::Comma;
            return true;
        default:
            break;
    }
    // Anything unknown, including a single '&' or '|', becomes a one-byte Other token without an
    // error here; the parser decides whether it fits.
    token.kind = Tok::Other;
    return true;
}

// Scans at most once until Next consumes the token. The reference is to the shared slot, so a
// later scan changes what it shows.
const ExpressionParser::Token& ExpressionParser::Peek() {
    if (!_hasPeek) {
        Scan(_peek);
        _hasPeek = true;
    }
    return _peek;
}

// Returns a copy, because the next Peek overwrites the slot. This is where _pos moves past a
// token.
ExpressionParser::Token ExpressionParser::Next() {
    Token token = Peek();
    _hasPeek = false;
    _pos = token.end;
    return token;
}

bool ExpressionParser::Parse(std::size_t& pos) {
    _pos = pos;
    _hasPeek = false;
    _failed = false;
    _depth = 0;
    Token first = Peek();
    std::uint32_t startSize = _out.Size();
    bool ok = ParseLevel(0) && !_failed;
    // The first token must be a word and the last instruction a call. "f(g(1))" passes; "f() + 1"
    // ends in Binary, and "not f()" and "(f())" do not start with a word.
    _lastWasCall = ok && first.kind == Tok::Word && _out.Size() > startSize &&
                   _out.code.back().op == OpCode::CallFunction;
    // Leave `pos` at the first character that is not part of the expression.
    Token after = Peek();
    pos = after.start;
    _hasPeek = false;
    return ok;
}

// Emits the value, then the store. "$gold += 5" becomes PushVariable $gold, PushNumber 5, Binary
// Add, StoreVariable $gold; with "to" or "=" the first push and the Binary are left out.
bool ExpressionParser::ParseAssignment(std::size_t& pos) {
    _pos = pos;
    _hasPeek = false;
    _failed = false;
    _depth = 0;
    Token name = Next();
    if (_failed) {
        return false;
    }
    if (name.kind != Tok::Variable) {
        return Fail(name.start,
                    "<<set>> needs a variable to set, like <<set $gold to 10>>, but found " + Describe(name));
    }
    std::uint32_t nameIndex = _builder.InternString(_text.substr(name.start, name.end - name.start));
    Token how = Next();
    bool compound = how.kind == Tok::CompoundAssign;
    bool plain = how.kind == Tok::Assign ||
                 (how.kind == Tok::Word && _text.substr(how.start, how.end - how.start) == "to");
    if (!compound && !plain) {
        return Fail(how.start,
                    "expected 'to' or '=' after " + Describe(name) + ", but found " + Describe(how));
    }
    // The old value must be pushed before the new one, as it is the left operand: "$gold -= 5"
    // means $gold - 5.
    if (compound) {
        Emit(OpCode::PushVariable, nameIndex);
    }
    // Next has left _pos just after the assignment sign, and Parse starts afresh from there. `pos`
    // changes only on success.
    std::size_t valuePos = _pos;
    if (!Parse(valuePos)) {
        return false;
    }
    if (compound) {
        Emit(OpCode::Binary, static_cast<std::uint32_t>(how.op));
    }
    Emit(OpCode::StoreVariable, nameIndex);
    pos = valuePos;
    return true;
}

// Precedence climbing: one operand, then every binary operator that binds at `level` or tighter,
// each with a right operand of the operators binding tighter than itself, so that operators of
// one level group left to right.
bool ExpressionParser::ParseLevel(int level) {
    if (!ParseUnary()) {
        return false;
    }
    while (!_failed) {
        const Token& next = Peek();
        // 'not' cannot join two values, so it ends the expression, as does any token that is no
        // operator.
        if (next.kind != Tok::Operator || next.op == Operator::Not) {
            break;
        }
        int opLevel = LevelOf(next.op);
        if (opLevel < level) {
            break;
        }
        Operator op = Next().op;
        if (!ParseLevel(opLevel + 1)) {
            return false;
        }
        Emit(OpCode::Binary, static_cast<std::uint32_t>(op));
    }
    // Scanning the lookahead may have failed although the operand was fine, as with an unclosed
    // quote after it.
    return !_failed;
}

// Applies to the next operand only, so it binds tighter than any binary operator: "not $a == $b"
// is (not $a) == $b. The recursion allows chains such as "not not $a".
bool ExpressionParser::ParseUnary() {
    Token token = Peek();
    bool isNot = token.kind == Tok::Operator && token.op == Operator::Not;
    bool isMinus = token.kind == Tok::Operator && token.op == Operator::Subtract;
    if (!isNot && !isMinus) {
        return ParsePrimary();
    }
    Next();
    // Unary operators, parentheses and calls share this counter: 64 open levels pass and the 65th
    // is reported. Error paths may leave it raised, since the entry points set it back to 0.
    if (++_depth > kMaxDepth) {
        return Fail(token.start, "this expression is nested too deeply (more than " +
                                     std::to_string(kMaxDepth) + " levels)");
    }
    bool ok = ParseUnary();
    --_depth;
    if (ok) {
        // The scanner gives Subtract for every '-'; here, where an operand was expected, it
        // becomes Negate. It is emitted after its operand.
        Emit(OpCode::Unary, static_cast<std::uint32_t>(isNot ? Operator::Not : Operator::Negate));
    }
    return ok;
}

bool ExpressionParser::ParsePrimary() {
    Token token = Next();
    if (_failed) {
        return false;
    }
    switch (token.kind) {
        case Tok::Number:
            // The operand is a 32-bit integer, so it carries the float's bits, not a converted
            // number: 1.0 is stored as 3F800000 in hex.
            Emit(OpCode::PushNumber, std::bit_cast<std::uint32_t>(token.number));
            return true;
        case Tok::String:
            // Must be interned before the next Peek, which could scan another string into
            // _scratch.
            Emit(OpCode::PushString, _builder.InternString(_scratch));
            return true;
        case Tok::Variable:
            Emit(OpCode::PushVariable,
                 _builder.InternString(_text.substr(token.start, token.end - token.start)));
            return true;
        case Tok::Word: {
            std::string_view word = _text.substr(token.start, token.end - token.start);
            // The constants are tested before the call check, so they cannot be used as function
            // names.
            if (word == "true" || word == "false") {
                Emit(OpCode::PushBool, word == "true" ? 1u : 0u);
                return true;
            }
            if (word == "null") {
                Emit(OpCode::PushNull);
                return true;
            }
            // The scanner skips spaces, so "f (1)" is a call as well.
            if (Peek().kind == Tok::LeftParen) {
                return ParseCall(token);
            }
            return Fail(token.start, "'" + std::string(word) +
                                         "' is not a value: write text in quotes, a $variable, or call a "
                                         "function with parentheses");
        }
        case Tok::LeftParen: {
            if (++_depth > kMaxDepth) {
                return Fail(token.start, "this expression is nested too deeply (more than " +
                                             std::to_string(kMaxDepth) + " levels)");
            }
            // Starts again at the loosest level. Parentheses emit nothing themselves; they show
            // only in the order of the instructions.
            bool ok = ParseLevel(0);
            --_depth;
            if (!ok) {
                return false;
            }
            Token close = Next();
            if (close.kind != Tok::RightParen) {
                // Offsets count from 0 and the message from 1: a '(' at offset 4 is named as
                // column 5.
                return Fail(close.start, "expected ')' to close the '(' at column " +
                                             std::to_string(token.start + 1) + ", but found " +
                                             Describe(close));
            }
            return true;
        }
        default:
            break;
    }
    if (token.kind == Tok::End) {
        return Fail(token.start, "expected a value, but the line ends here");
    }
    return Fail(token.start, "expected a value, but found " + Describe(token));
}

// Expects ParsePrimary to have peeked the '('. Arguments are emitted left to right, followed by
// CallFunction with the name's index and the argument count.
bool ExpressionParser::ParseCall(const Token& name) {
    Token open = Next();
    if (++_depth > kMaxDepth) {
        return Fail(open.start, "this expression is nested too deeply (more than " +
                                    std::to_string(kMaxDepth) + " levels)");
    }
    std::string_view functionName = _text.substr(name.start, name.end - name.start);
    std::uint32_t arguments = 0;
    if (Peek().kind == Tok::RightParen) {
        Next();
    } else {
        while (true) {
            // Each round needs a value, so "f(1,)" fails on the ')'; only an empty list directly
            // after '(' is accepted.
            if (!ParseLevel(0)) {
                return false;
            }
            ++arguments;
            Token separator = Next();
            if (separator.kind == Tok::RightParen) {
                break;
            }
            if (separator.kind != Tok::Comma) {
                return Fail(separator.start, "expected ',' or ')' in the call of '" +
                                                 std::string(functionName) + "', but found " +
                                                 Describe(separator));
            }
        }
    }
    --_depth;
    // The instruction holds the count in 16 bits, so more than 65535 arguments would be cut short
    // by the cast below.
    if (arguments > 0xFFFFu) {
        return Fail(name.start, "too many arguments");
    }
    Emit(OpCode::CallFunction, _builder.InternString(functionName), 0, static_cast<std::uint16_t>(arguments));
    return true;
}

}  // namespace Yarn
