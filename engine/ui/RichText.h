#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

// One stretch of text drawn in one style.
struct TextRun {
    std::string text;
    float sizeScale = 1.0f;   // times the text's font size (<size=N%>)
    float sizePoints = 0.0f;  // an absolute size (<size=N>), or 0 when sizeScale applies
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the text's own colour
    Color color = Color::kWhite;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A text split into styled runs, and the text without its markup (what is measured and read out).
struct ParsedText {
    std::vector<TextRun> runs;
    std::string plainText;
};

// The rich-text markup of UI texts:
//   <b>...</b>  <i>...</i>          bold, italic (they nest)
//   <size=70%>...</size>            a size in percent of the text's font size
//   <size=24>...</size>             a size in points
//   <color=#RRGGBB>...</color>      a colour, also #RRGGBBAA, quoted, or one of the names
//                                   red, green, blue, white, black, yellow, orange, purple
//   <br>                            a line break
// Sizes and colours stack: a closing tag returns to the size or colour before the matching
// opening one; a closing tag with nothing open is dropped. Anything between < and > that is not
// one of these tags (and a < with no >) is ordinary text and shows as written. Adjacent runs of
// the same style are merged; empty runs are not kept.
class RichText {
public:
    static ParsedText Parse(std::string_view source);
    static void Parse(std::string_view source, ParsedText& out);
};
