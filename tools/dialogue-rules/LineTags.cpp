/*
 * Gives the lines and options of a script their missing line ids by editing its source text.
 * TagScript compiles the script, makes an id for each untagged line, inserts the tags, then
 * compiles the result again and hands it out only if it reads the same. The scripts tagged
 * together share the set `used`, so CollectLineIds has to run over all of them before TagScript
 * runs on the first; otherwise a new id could equal one that a later script already has.
 */
#include "LineTags.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/dialogue/Compiler.h"

namespace {

constexpr std::string_view kLinePrefix = "line:";

// 32-bit FNV-1a. Passing an earlier result as `hash` continues it, so several strings can be
// hashed as one. The multiplication is meant to wrap, which unsigned arithmetic allows.
std::uint32_t Fnv1a(std::string_view text, std::uint32_t hash = 2166136261u) {
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

std::string MakeId(std::string_view stem, std::string_view node, std::string_view source,
                   std::uint32_t salt) {
    std::uint32_t hash = Fnv1a(stem);
    // A zero byte between the parts keeps "ab" + "c" from hashing like "a" + "bc". The length must
    // be given, since "\0" read as a C string would be empty.
    hash = Fnv1a(std::string_view("\0", 1), hash);
    hash = Fnv1a(node, hash);
    hash = Fnv1a(std::string_view("\0", 1), hash);
    hash = Fnv1a(source, hash);
    char digits[16];
    // Salt 0 leaves the hash as it is. The multiplier is odd, so no two salts give the same id for
    // the same text, and a retry never repeats an id already tried.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash ^ (salt * 0x9E3779B9u)));
    return digits;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where a new tag goes on a source line: after the line's text and its tags, before a trailing
// comment and the blanks before it.
std::size_t TagPosition(std::string_view line) {
    // For "Hello. // wave" the comment starts at 7 and the blank before it is stepped over, giving
    // 6, so the tag lands right after "Hello.". A "//" with no blank before it belongs to the
    // text. Without a comment only the blanks at the line's end stay behind the tag.
    std::size_t end = line.size();
    for (std::size_t at = line.find("//"); at != std::string_view::npos; at = line.find("//", at + 1)) {
        if (at > 0 && IsBlank(line[at - 1])) {
            end = at;
            break;
        }
    }
    while (end > 0 && IsBlank(line[end - 1])) {
        --end;
    }
    return end;
}

std::string StemOf(std::string_view fileName) {
    // "dialogue/Sally.yarn" gives "Sally". The folder does not count, so the same script in
    // another folder gets the same ids, and the cut is at the first dot: "Sally.old.yarn" gives
    // "Sally" too.
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

// A text's words and the places of its values and format functions, to compare two readings of
// one line (the pool may hold trimmed blanks that no part shows).
std::string Shape(const Yarn::TextTemplate& text) {
    if (text.parts.empty()) {
        return text.pool;
    }
    std::string shape;
    for (const Yarn::TextPart& part : text.parts) {
        if (part.kind == Yarn::TextPartKind::Literal) {
            shape.append(text.pool, part.offset, part.length);
        } else {
            // The bytes 1 and 2 keep a value from comparing equal to a format function with the
            // same numbers, or to written text.
            shape += part.kind == Yarn::TextPartKind::Value ? "\x01" : "\x02";
            shape += std::to_string(part.value) + ":" + std::to_string(part.offset) + "\x01";
        }
    }
    return shape;
}

}  // namespace

std::vector<TextLine> TextLines(const Yarn::Program& program) {
    std::vector<TextLine> lines;
    for (std::uint32_t n = 0; n < program.Nodes().size(); ++n) {
        for (const Yarn::Instruction& instruction : program.Nodes()[n].code) {
            const bool option =
                instruction.op == Yarn::OpCode::AddShortcut || instruction.op == Yarn::OpCode::AddLinkOption;
            // A line that several instructions name is listed once for each of them, so callers
            // must be ready for repeats.
            if (instruction.op == Yarn::OpCode::RunLine || option) {
                lines.push_back({instruction.a, n, option});
            }
        }
    }
    return lines;
}

std::string_view LineId(const Yarn::LineInfo& line) {
    for (const std::string& tag : line.tags) {
        // The size must be larger than the prefix, so a bare "#line:" counts as no id. The first
        // match wins. The view points into the tag itself and is good only as long as `line` is.
        if (tag.size() > kLinePrefix.size() && tag.compare(0, kLinePrefix.size(), kLinePrefix) == 0) {
            return std::string_view(tag).substr(kLinePrefix.size());
        }
    }
    return {};
}

void CollectLineIds(std::string_view fileName, std::string_view text,
                    std::set<std::string, std::less<>>& used) {
    const Yarn::CompileResult result = Yarn::Compiler::Compile(fileName, text);
    // A script that does not compile adds no ids and is not reported here; TagScript gives the
    // error when it is run on the same script.
    if (result.program == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < result.program->LineCount(); ++i) {
        if (std::string_view id = LineId(result.program->Line(static_cast<std::uint32_t>(i))); !id.empty()) {
            used.emplace(id);
        }
    }
}

TagResult TagScript(std::string_view fileName, std::string_view text,
                    std::set<std::string, std::less<>>& used) {
    TagResult out;
    const Yarn::CompileResult result = Yarn::Compiler::Compile(fileName, text);
    if (result.program == nullptr) {
        // Only the first error is passed on, and `text` stays empty.
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            if (diagnostic.severity == Yarn::Severity::Error) {
                out.error = diagnostic.Format();
                break;
            }
        }
        return out;
    }
    const Yarn::Program& program = *result.program;
    const std::vector<Yarn::SourceLine> source = Yarn::SplitLines(text);
    const std::string stem = StemOf(fileName);
    // Source line number -> the tag to add there. One source line holds one line or option.
    std::map<std::uint32_t, std::string> additions;
    for (const TextLine& entry : TextLines(program)) {
        const Yarn::LineInfo& info = program.Line(entry.line);
        // Skips a line that has an id already, one whose source line was given a tag earlier in
        // this loop, and one without a source line.
        if (!LineId(info).empty() || additions.count(info.line) != 0 || info.line == 0 ||
            info.line > source.size()) {
            continue;
        }
        const std::string_view sourceText = source[info.line - 1].text;
        std::string id;
        // The empty id forces the first round. Two equal lines "Yes." in one node hash alike: the
        // first takes salt 0, the second finds that id in `used` and takes salt 1. This is why the
        // new id goes into the set at once.
        for (std::uint32_t salt = 0; id.empty() || used.count(id) != 0; ++salt) {
            id = MakeId(stem, program.Nodes()[entry.node].title, sourceText, salt);
        }
        used.insert(id);
        additions.emplace(info.line, std::string(" #") + std::string(kLinePrefix) + id);
    }
    std::string tagged;
    // A tag is " #line:" and eight digits, 15 bytes, so 16 for each is enough.
    tagged.reserve(text.size() + additions.size() * 16);
    std::size_t copied = 0;
    // The map runs in order of line numbers, so the copy only moves forward through `text`.
    for (const auto& [number, tag] : additions) {
        const std::string_view line = source[number - 1].text;
        // The offset is a difference of pointers, so the source lines must be views into `text`
        // itself, not into a copy.
        const std::size_t at = static_cast<std::size_t>(line.data() - text.data()) + TagPosition(line);
        tagged.append(text.substr(copied, at - copied));
        tagged += tag;
        copied = at;
    }
    tagged.append(text.substr(copied));

    // The tagged script must read as the same lines, each now with its id; a line the tag cannot
    // follow (a comment inside its text, a link after it) is refused rather than changed.
    const Yarn::CompileResult check = Yarn::Compiler::Compile(fileName, tagged);
    bool same = check.program != nullptr && check.program->LineCount() == program.LineCount();
    for (std::size_t i = 0; same && i < program.LineCount(); ++i) {
        const Yarn::LineInfo& before = program.Line(static_cast<std::uint32_t>(i));
        const Yarn::LineInfo& after = check.program->Line(static_cast<std::uint32_t>(i));
        const auto added = additions.find(before.line);
        // A line that got a tag must now have exactly that id, and any other must keep what it
        // had. substr(7) drops the " #line:" of the stored tag.
        same = Shape(after.text) == Shape(before.text) &&
               after.text.formats.size() == before.text.formats.size() && after.line == before.line &&
               LineId(after) ==
                   (added == additions.end() ? LineId(before) : std::string_view(added->second).substr(7));
        if (!same) {
            out.error = std::string(fileName) + ":" + std::to_string(before.line) +
                        ": cannot add a line id after this line's text; give it one by hand";
        }
    }
    if (!same) {
        // The error is still empty when the loop had nothing to compare: the tagged script did not
        // compile, or its number of lines changed.
        if (out.error.empty()) {
            out.error = std::string(fileName) + ": the script reads differently with line ids added";
        }
        return out;
    }
    out.text = std::move(tagged);
    out.added = additions.size();
    return out;
}
