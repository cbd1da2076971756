#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/dialogue/CodeBuffer.h"
#include "engine/dialogue/Diagnostic.h"

namespace Yarn {

// Parses the expressions of one source line into stack-machine code.
//
// Precedence, highest first: parentheses; unary '-' and 'not'/'!'; '* / %'; '+ -';
// '< <= > >='; '== !='; and a single shared level for 'and', 'or' and 'xor'. Binary operators
// group left to right and both sides are always evaluated. Nesting deeper than kMaxDepth is
// reported instead of followed, so no input can exhaust the stack.
//
// Each Parse reports at most one error (the first) and then gives up on that expression.
class ExpressionParser {
public:
    static constexpr int kMaxDepth = 64;

    ExpressionParser(const SourceLine& line, Reporter& reporter, ProgramBuilder& builder, CodeBuffer& out)
        : _line(line), _text(line.text), _reporter(reporter), _builder(builder), _out(out) {}

    // One expression from `pos`; on success `pos` is past it and past any spaces after it.
    bool Parse(std::size_t& pos);
    // The body of <<set>>: "$name to expr", "$name = expr" or "$name += expr" (and -= *= /= %=).
    bool ParseAssignment(std::size_t& pos);
    // True when the last expression parsed was a single function call (what <<call>> needs).
    bool LastWasCall() const { return _lastWasCall; }
    // How the token at `pos` reads in a message: "'>>'", "'='" or "the end of the line".
    std::string Describe(std::size_t pos);

private:
    enum class Tok {
        End,
        Number,
        String,
        Variable,
        Word,
        Operator,
        LeftParen,
        RightParen,
        Comma,
        Assign,
        CompoundAssign,
        Other,
    };
    struct Token {
        Tok kind = Tok::End;
        std::size_t start = 0;
        std::size_t end = 0;
        Operator op = Operator::Add;
        float number = 0.0f;
    };

    const Token& Peek();
    Token Next();
    bool Scan(Token& token);
    bool ScanString(Token& token, std::size_t start);

    bool ParseLevel(int level);
    bool ParseUnary();
    bool ParsePrimary();
    bool ParseCall(const Token& name);
    std::string Describe(const Token& token) const;
    bool Fail(std::size_t offset, std::string message);
    void Emit(OpCode op, std::uint32_t a = 0, std::uint32_t b = 0, std::uint16_t count = 0);

    const SourceLine& _line;
    std::string_view _text;
    Reporter& _reporter;
    ProgramBuilder& _builder;
    CodeBuffer& _out;
    std::size_t _pos = 0;
    int _depth = 0;
    bool _failed = false;
    bool _lastWasCall = false;
    bool _hasPeek = false;
    Token _peek;
    std::string _scratch;
};

}  // namespace Yarn
