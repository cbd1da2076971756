#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Yarn {

enum class Severity : std::uint8_t { Warning, Error };

// One problem found in a script, with where it is (1-based line and column, the column counted
// in characters) and the source line it is on.
struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string message;
    std::string sourceLine;

    // "file:line:col: error: message", then the source line and a caret under the column.
    std::string Format() const;
};

// Writes each diagnostic to the engine log as "Yarn: " + its formatted text, errors as errors
// and warnings as warnings.
void LogDiagnostics(const std::vector<Diagnostic>& diagnostics);

// One line of a script as the compiler reads it: the text without its line break.
struct SourceLine {
    std::string_view text;
    std::uint32_t number = 0;
};

// Splits a script into lines: drops a UTF-8 byte-order mark and accepts "\n", "\r\n" and "\r".
// The views point into `text`.
std::vector<SourceLine> SplitLines(std::string_view text, std::uint32_t firstNumber = 1);

// Collects the diagnostics of one file.
class Reporter {
public:
    Reporter(std::string file, std::vector<Diagnostic>& out) : _file(std::move(file)), _out(&out) {}

    // `offset` is a byte offset into `line.text`.
    void Error(const SourceLine& line, std::size_t offset, std::string message);
    void Warning(const SourceLine& line, std::size_t offset, std::string message);
    std::size_t ErrorCount() const { return _errors; }
    const std::string& File() const { return _file; }

private:
    void Add(Severity severity, const SourceLine& line, std::size_t offset, std::string message);

    std::string _file;
    std::vector<Diagnostic>* _out;
    std::size_t _errors = 0;
};

}  // namespace Yarn
