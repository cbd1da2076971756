#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/Program.h"

// The dialogue's text as translators get it: one entry per line and option, with the words as the
// writer wrote them (substitutions such as {$name} and format functions such as [plural ...] kept
// whole, hashtags, conditions and comments left out) and where they come from.
struct CatalogEntry {
    std::string context;  // the line id, or "file:line" for a line that has none yet
    std::string node;
    std::string file;
    std::uint32_t line = 0;
    // "Player" for "Player: Hello." The speaker stays out of the text to translate: a name is the
    // game's to show, not the translator's to change.
    std::string speaker;
    std::string text;
    bool option = false;
};

// Every line and option of a compiled program, by file and line. `texts` are the
// sources in the order they were compiled.
std::vector<CatalogEntry> CatalogEntries(const Yarn::Program& program, const std::vector<std::string>& texts);

// `text` as one quoted PO string: backslashes, quotes, tabs and line breaks escaped.
std::string PoQuote(std::string_view text);

// A gettext template (.pot) of the entries: a header, then per entry its comments (node,
// speaker), its reference (file:line), msgctxt (the context) and msgid (the text).
std::string WriteTemplate(const std::vector<CatalogEntry>& entries);
