#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/Program.h"

// Line ids: the "#line:<id>" hashtag that names a line or option for its translations. An id is
// eight hex digits of a hash of the script's file name, the node's title, the line's source text
// and a counter that is raised until the id clashes with no id of the scripts tagged together. So
// the id never depends on the line's place in the file, a line added later cannot take the id of
// one already there, and an id once written stays in the file as it is.

// A line or an option of a program (commands and jumps have no text to translate).
struct TextLine {
    std::uint32_t line = 0;  // index into the program's line table
    std::uint32_t node = 0;
    bool option = false;
};

// Every line and option of the program, node by node in the order their code names them.
std::vector<TextLine> TextLines(const Yarn::Program& program);

// The id of "#line:<id>" among the line's hashtags, or empty.
std::string_view LineId(const Yarn::LineInfo& line);

struct TagResult {
    std::string text;  // the script with the new tags
    std::size_t added = 0;
    std::string error;  // "file:line: ..." when the script could not be tagged; `text` is then empty
};

// Adds a line id to every line and option of a Yarn script that has none, after its text and
// before any comment; every other byte stays as it was. `used` holds every id the scripts being
// tagged have already and gets the new ones.
TagResult TagScript(std::string_view fileName, std::string_view text,
                    std::set<std::string, std::less<>>& used);

// The ids every line and option of the script already has ("#line:..."), added to `used`.
void CollectLineIds(std::string_view fileName, std::string_view text,
                    std::set<std::string, std::less<>>& used);
