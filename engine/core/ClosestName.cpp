/*
 * Measures how many edits separate two names and uses that to pick a suggestion for a misspelt
 * one. DidYouMean words the result of ClosestName, which ranks candidates by EditDistance.
 */
#include "engine/core/ClosestName.h"

#include <algorithm>
#include <vector>

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Optimal string alignment distance over three rows of the table.
    std::vector<std::size_t> before(b.size() + 1);
    // `previous` is the row for one character less of `a`, `before` for two less; the swap of
    // neighbours needs the latter.
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        // Turning an empty prefix of `a` into j characters takes j inserts.
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Moves the rows down by one; the oldest becomes `current` and is overwritten next. The
        // finished row is therefore in `previous`.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::string> ClosestName(std::string_view name, std::span<const std::string> candidates) {
    // A 7-letter name allows 2 edits, a 2-letter name 1.
    const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
    std::optional<std::string> best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        // Case-sensitive, so a candidate differing only in case has distance 0 and is suggested.
        if (candidate == name) {
            return std::nullopt;
        }
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

std::string DidYouMean(std::string_view name, std::span<const std::string> candidates) {
    std::optional<std::string> closest = ClosestName(name, candidates);
    return closest ? " (did you mean '" + *closest + "'?)" : std::string();
}
