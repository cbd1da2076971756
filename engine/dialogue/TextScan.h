#pragma once

#include <string_view>

// Character classes and trimming shared by the dialogue compiler and runtime. Script text is
// UTF-8; only ASCII bytes are ever classified, so multi-byte characters pass through whole.
namespace Yarn::TextScan {

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c);
}

// Without spaces and tabs at either end.
inline std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace Yarn::TextScan
