#pragma once

#include <string_view>

namespace Yarn {

// Orders two UTF-8 texts the way a reader sorts words, independently of any language's own rules:
// first by letters alone (case and accents aside; spaces and punctuation before digits, digits
// before letters, "é" beside "e", "ß" as "ss"), then by accents (plain letters first), then by
// case (lower case first), and only then by code point. Latin letters with accents (the Latin-1
// and Latin Extended-A blocks) sort beside their base letters; Greek and Cyrillic compare without
// case; other characters follow every Latin letter, by code point. Bytes that are not valid UTF-8
// sort after everything, by value. Negative, zero or positive.
int CompareTexts(std::string_view a, std::string_view b);

}  // namespace Yarn
