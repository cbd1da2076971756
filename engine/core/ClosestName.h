#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The candidate a misspelt name most likely meant, for "did you mean" hints: the one with the
// fewest edits (insert, delete, replace, swap two neighbours; letter case ignored), provided it
// needs at most a third of the name's length in edits (at least 1). Ties go to the earlier
// candidate; an exact match is no suggestion.
std::optional<std::string> ClosestName(std::string_view name, std::span<const std::string> candidates);

// " (did you mean 'X'?)" for the closest candidate, or an empty string.
std::string DidYouMean(std::string_view name, std::span<const std::string> candidates);

// The number of edits between two names as ClosestName counts them.
std::size_t EditDistance(std::string_view a, std::string_view b);
