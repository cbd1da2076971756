#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/Log.h"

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

// What the set_int and set_string commands share: logs "Setting <variable> to <words, each followed
// by a space>" on `context`, then gives the words joined by single spaces, or nothing when there are
// no words (which changes nothing).
inline std::optional<std::string> LogSetting(const Object* context, const std::string& variableName,
                                             std::span<const std::string> words) {
    std::string text = JoinWithTrailingSpace(words);
    Log::Info("Setting " + variableName + " to " + text, context);
    if (text.empty()) {
        return std::nullopt;
    }
    text.pop_back();
    return text;
}

}  // namespace CommandWords
