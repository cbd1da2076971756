/*
 * Cuts script text into numbered lines and turns the problems found in them into readable
 * messages. The lines from SplitLines are views, so the script text must outlive them; a Reporter
 * copies the line into each Diagnostic it appends, so those can be kept after the text is gone.
 * Reporter::Add turns a byte offset into a character column, and Format counts characters the same
 * way to place its caret, so the two must change together.
 */
#include "engine/dialogue/Diagnostic.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace Yarn {

namespace {

// In UTF-8 each byte of a character after its first has the form 10xxxxxx, so counting the other
// bytes counts characters: the two bytes C3 A9 count as one.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::string Diagnostic::Format() const {
    std::string text = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                       (severity == Severity::Error ? "error: " : "warning: ") + message;
    if (sourceLine.empty()) {
        return text;
    }
    text += '\n';
    text += sourceLine;
    text += '\n';
    // The caret lines up under the column: tabs are copied so that it lines up in any editor.
    std::uint32_t characters = 0;
    for (std::size_t i = 0; i < sourceLine.size() && characters + 1 < column; ++i) {
        if (IsContinuationByte(sourceLine[i])) {
            continue;
        }
        text += sourceLine[i] == '\t' ? '\t' : ' ';
        ++characters;
    }
    // Makes up the rest with spaces when the column lies past the end of the line.
    for (; characters + 1 < column; ++characters) {
        text += ' ';
    }
    text += '^';
    return text;
}

void LogDiagnostics(const std::vector<Diagnostic>& diagnostics) {
    for (const Diagnostic& diagnostic : diagnostics) {
        std::string message = "Yarn: " + diagnostic.Format();
        if (diagnostic.severity == Severity::Error) {
            Log::Error(message);
        } else {
            Log::Warning(message);
        }
    }
}

std::vector<SourceLine> SplitLines(std::string_view text, std::uint32_t firstNumber) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<SourceLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::uint32_t number = firstNumber;
    const char* data = text.data();
    std::size_t size = text.size();
    // Most files have no '\r' at all: then only '\n' is looked for.
    bool hasReturns = size > 0 && std::memchr(data, '\r', size) != nullptr;
    std::size_t start = 0;
    while (true) {
        // The next '\n', or an earlier '\r'.
        const void* newline = start < size ? std::memchr(data + start, '\n', size - start) : nullptr;
        std::size_t end =
            newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - data) : size;
        const void* ret = hasReturns && start < end ? std::memchr(data + start, '\r', end - start) : nullptr;
        std::size_t lineEnd =
            ret != nullptr ? static_cast<std::size_t>(static_cast<const char*>(ret) - data) : end;
        // No break is left: "a\n" ends with one line and "a\n\n" with two, while an empty text
        // still yields one empty line.
        if (lineEnd == size) {
            // A final line break does not begin one more, empty line.
            if (start < size || lines.empty()) {
                lines.push_back({text.substr(start, size - start), number});
            }
            break;
        }
        lines.push_back({text.substr(start, lineEnd - start), number++});
        std::size_t next = lineEnd + 1;
        // "\r\n" is one break; taken as two, it would add an empty line and shift the numbers of
        // all later lines.
        if (data[lineEnd] == '\r' && next < size && data[next] == '\n') {
            ++next;
        }
        start = next;
    }
    return lines;
}

void Reporter::Error(const SourceLine& line, std::size_t offset, std::string message) {
    Add(Severity::Error, line, offset, std::move(message));
}

void Reporter::Warning(const SourceLine& line, std::size_t offset, std::string message) {
    Add(Severity::Warning, line, offset, std::move(message));
}

void Reporter::Add(Severity severity, const SourceLine& line, std::size_t offset, std::string message) {
    std::uint32_t column = 1;
    // For "é = 1" and offset 3, the two bytes of é and the space give column 3, the '='. An offset
    // past the end stops one past the last character.
    for (std::size_t i = 0; i < offset && i < line.text.size(); ++i) {
        column += IsContinuationByte(line.text[i]) ? 0u : 1u;
    }
    _out->push_back({severity, _file, line.number, column, std::move(message), std::string(line.text)});
    _errors += severity == Severity::Error ? 1u : 0u;
}

}  // namespace Yarn
