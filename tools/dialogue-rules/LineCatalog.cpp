/*
 * Turns a compiled dialogue program and its sources into entries for translators, and writes these
 * as a gettext template. CatalogEntries takes the lines and options from TextLines, finds each
 * one's source line, cuts the written words out of it with WrittenText and splits off the speaker.
 * The words come from the source, not from the compiled text, so `texts` must stand in the order
 * they were compiled: a line's file number indexes it. WriteTemplate then prints the entries in
 * the order it is given, quoting their strings with PoQuote.
 */
#include "LineCatalog.h"

#include <algorithm>
#include <cctype>

#include "engine/dialogue/Diagnostic.h"
#include "engine/dialogue/TextScan.h"

#include "LineTags.h"

namespace {

using Yarn::TextScan::IsSpace;

std::string_view TrimLeft(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    return text.substr(at);
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The written words of a line or option on its source line: after the indent, the "->" of an
// option or inside the "[[...|Node]]" of a link, before its condition, hashtags and comment.
std::string_view WrittenText(std::string_view source, const Yarn::LineInfo& info, bool option) {
    std::string_view text = TrimLeft(source);
    if (option && text.substr(0, 2) == "->") {
        text = TrimLeft(text.substr(2));
    } else if (option && text.substr(0, 2) == "[[") {
        // "[[Go|Home]]" has its "]]" at 9, so 7 characters from 2 on give "Go|Home", and the cut
        // at '|' leaves "Go". The return comes before the scans below, since whatever follows the
        // link is already gone.
        text = text.substr(
            2, text.find("]]") == std::string_view::npos ? std::string_view::npos : text.find("]]") - 2);
        return TrimRight(text.substr(0, text.find('|')));
    }
    std::size_t end = text.size();
    // The tags in `info` have no '#', so it is put back for the search. A match counts only at the
    // start or after a blank, so a '#' inside a word does not end the text. The earliest tag found
    // sets the end.
    for (const std::string& tag : info.tags) {
        for (std::size_t at = text.find("#" + tag); at != std::string_view::npos;
             at = text.find("#" + tag, at + 1)) {
            if (at == 0 || IsSpace(text[at - 1])) {
                end = std::min(end, at);
                break;
            }
        }
    }
    for (std::string_view mark : {std::string_view("<<"), std::string_view("//")}) {
        for (std::size_t at = text.find(mark); at < end; at = text.find(mark, at + 1)) {
            if (mark == "<<" || (at > 0 && IsSpace(text[at - 1]))) {
                end = at;
                break;
            }
        }
    }
    return TrimRight(text.substr(0, end));
}

// "Player: Hello." -> "Player": a single word of letters, digits or '_' before ": ".
std::size_t SpeakerLength(std::string_view text) {
    // Only the first ": " is tried. "Player: Hello." gives 6, while "Dear friend: hello" gives 0
    // because of the space in the name, and its text is kept whole.
    const std::size_t colon = text.find(": ");
    if (colon == 0 || colon == std::string_view::npos) {
        return 0;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        // The cast is needed because isalnum is undefined for a negative char, which a byte of a
        // UTF-8 letter can be.
        if (std::isalnum(static_cast<unsigned char>(text[i])) == 0 && text[i] != '_') {
            return 0;
        }
    }
    return colon;
}

}  // namespace

std::vector<CatalogEntry> CatalogEntries(const Yarn::Program& program,
                                         const std::vector<std::string>& texts) {
    std::vector<std::vector<Yarn::SourceLine>> sources;
    for (const std::string& text : texts) {
        sources.push_back(Yarn::SplitLines(text));
    }
    std::vector<CatalogEntry> entries;
    for (const TextLine& line : TextLines(program)) {
        const Yarn::LineInfo& info = program.Line(line.line);
        // Line numbers count from 1, so 0 means there is no source line to read. Such a line, or
        // one outside the sources, gets no entry.
        if (info.file >= sources.size() || info.line == 0 || info.line > sources[info.file].size()) {
            continue;
        }
        CatalogEntry entry;
        entry.file = program.FileName(info.file);
        entry.line = info.line;
        entry.node = program.Nodes()[line.node].title;
        entry.option = line.option;
        const std::string_view id = LineId(info);
        entry.context = id.empty() ? entry.file + ":" + std::to_string(entry.line) : std::string(id);
        std::string_view text = WrittenText(sources[info.file][info.line - 1].text, info, line.option);
        if (const std::size_t speaker = SpeakerLength(text); speaker > 0) {
            entry.speaker = std::string(text.substr(0, speaker));
            // The 1 skips the colon and TrimLeft the space after it: "Player: Hello." has a
            // speaker of 6, leaves " Hello." and becomes "Hello."
            text = TrimLeft(text.substr(speaker + 1));
        }
        entry.text = std::string(text);
        entries.push_back(std::move(entry));
    }
    // In reading order, as a translator goes through a script (an option's body is compiled
    // before the option itself is offered).
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
        // Files are ordered by name, not by the order they were compiled in. Entries with the same
        // file and line compare as equal and keep their order from TextLines.
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return entries;
}

// Bytes without a case of their own pass through unchanged, so UTF-8 text stays as the template's
// charset header declares it.
std::string PoQuote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string WriteTemplate(const std::vector<CatalogEntry>& entries) {
    // No creation date: the same scripts always give the same file.
    std::string out =
        "# The game's dialogue lines and options, to translate.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: Pactum\\n\"\n"
        "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
        "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
        "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const CatalogEntry& entry : entries) {
        // The leading line break leaves a blank line between this entry and the one before it, or
        // the header, whose empty msgid is what marks it as the header in gettext.
        out += "\n#. node: " + entry.node + (entry.option ? " (option)" : "") + "\n";
        if (!entry.speaker.empty()) {
            out += "#. speaker: " + entry.speaker + "\n";
        }
        out += "#: " + entry.file + ":" + std::to_string(entry.line) + "\n";
        out += "msgctxt " + PoQuote(entry.context) + "\n";
        out += "msgid " + PoQuote(entry.text) + "\n";
        out += "msgstr \"\"\n";
    }
    return out;
}
