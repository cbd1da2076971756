#pragma once

#include <span>
#include <string>

// The words of a command put back together.
namespace CommandWords {

// Every word followed by one space, as the "Setting ..." log lines show them.
inline std::string JoinWithTrailingSpace(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        text += word;
        text += ' ';
    }
    return text;
}

// The words joined by single spaces (the text above without its final space).
inline std::string Join(std::span<const std::string> words) {
    std::string text = JoinWithTrailingSpace(words);
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

}  // namespace CommandWords
