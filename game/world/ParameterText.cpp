/*
 * Cuts an event's text into pieces and turns a piece into a float, an int or a bool. The parsers
 * share the same trimming and must use up the whole trimmed text, so a number followed by other
 * characters gives no value instead of a partial one. The pieces are views into the caller's text
 * and are valid only as long as that text lives.
 */
#include "game/world/ParameterText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A leading '+' is allowed where from_chars only takes '-'.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" stay as they are, so that from_chars rejects
    // them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// Folds only `a`, so `b` must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string_view> SplitParameterText(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is pushed too: "Speed;1.5" is
    // cut at 5 and at its end 9, and "a," gives "a" and an empty piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == ';') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::optional<float> ParseParameterFloat(std::string_view text) {
    text = WithoutPlus(Trim(text));
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite check. 1e39 fits a double but not
    // a float, so it is refused before narrowing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<int> ParseParameterInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" stops at the point and 2147483648 reports an error, so neither gives a value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseParameterBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}
