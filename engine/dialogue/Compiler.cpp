/*
 * Turns dialogue sources into one program and a sorted list of diagnostics. AddSource picks a
 * reader by file ending, and the readers cut their input into nodes and pass them to AddNode,
 * which compiles a body and stores the node in _builder. Links between nodes wait in _references
 * until Finish, because a link may name a node from a later source. _sites runs parallel to the
 * stored nodes, so a warning about node n can point at its title. Finish resolves the links,
 * optionally checks reachability, sorts the diagnostics and hands over the program only when there
 * are no errors.
 */
#include "engine/dialogue/Compiler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/dialogue/TextScan.h"

namespace Yarn {

namespace {

using TextScan::IsSpace;
using TextScan::IsWordChar;
using TextScan::IsWordStart;
using TextScan::Trim;

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::vector<std::string> SplitTags(std::string_view value) {
    std::vector<std::string> tags;
    std::size_t pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && IsSpace(value[pos])) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < value.size() && !IsSpace(value[end])) {
            ++end;
        }
        // Trailing spaces leave an empty word here, which is skipped: " a  b " gives "a" and "b".
        if (end > pos) {
            tags.emplace_back(value.substr(pos, end - pos));
        }
        pos = end;
    }
    return tags;
}

// A title is one word: no spaces and none of the characters that mean something in links.
std::string TitleProblem(std::string_view title) {
    if (title.empty()) {
        return "this node's title is empty: write a name after 'title:'";
    }
    for (char c : title) {
        if (IsSpace(c) || std::string_view("[]<>{}|:#$").find(c) != std::string_view::npos) {
            return "'" + std::string(title) +
                   "' cannot be a node's title: titles cannot contain spaces or any of [ ] < > { } | : # $";
        }
    }
    // An empty result means the title can be used.
    return {};
}

// Where a node is named, for the checker's warnings about the whole node: its title line in a
// script, or line 1 of a bare body or of an export's node.
Diagnostic Site(std::string file, const SourceLine& line) {
    Diagnostic site;
    site.severity = Severity::Warning;
    site.file = std::move(file);
    site.line = line.number;
    site.column = 1;
    // Copied, so the diagnostic does not depend on the source text staying alive. The message
    // stays empty until a check fills it in.
    site.sourceLine = std::string(line.text);
    return site;
}

std::string Stem(std::string_view fileName) {
    std::size_t slash = fileName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // Cuts at the first dot, not the last: "talk/Shop.en.node" gives "Shop". Without a dot the
    // whole name is kept.
    return std::string(name.substr(0, name.find('.')));
}

}  // namespace

std::size_t CompileResult::ErrorCount() const {
    return static_cast<std::size_t>(
        std::count_if(diagnostics.begin(), diagnostics.end(),
                      [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

CompileResult Compiler::Compile(std::string_view fileName, std::string_view text, CompileOptions options) {
    Compiler compiler(std::move(options));
    compiler.AddSource(fileName, text);
    return compiler.Finish();
}

void Compiler::AddSource(std::string_view fileName, std::string_view text) {
    if (EndsWith(fileName, ".json")) {
        AddJson(fileName, text);
        return;
    }
    if (EndsWith(fileName, ".node")) {
        // A bare body has no header lines, so the whole text is the body and the title comes from
        // the file name.
        std::vector<SourceLine> lines = SplitLines(text);
        Reporter reporter(std::string(fileName), _diagnostics);
        Node node;
        node.title = Stem(fileName);
        node.file = _builder.AddFile(std::string(fileName));
        node.line = 1;
        node.headers.emplace_back("title", node.title);
        AddNode(std::move(node), lines, reporter, Site(std::string(fileName), SourceLine{{}, 1}));
        return;
    }
    AddYarn(fileName, text);
}

void Compiler::AddYarn(std::string_view fileName, std::string_view text) {
    std::vector<SourceLine> lines = SplitLines(text);
    // Most lines of a script become one entry of the line table.
    _builder.ReserveLines(lines.size());
    std::string file(fileName);
    Reporter reporter(file, _diagnostics);
    std::uint32_t fileIndex = _builder.AddFile(file);
    std::size_t i = 0;
    // Hashtag lines before the first node are the file's own metadata.
    while (i < lines.size() && (Trim(lines[i].text).empty() || Trim(lines[i].text).front() == '#')) {
        ++i;
    }
    // One pass reads one node: headers up to '---', then the body up to '==='. Most problems are
    // reported without leaving the pass, so one run can show several of them.
    while (i < lines.size()) {
        Node node;
        node.file = fileIndex;
        bool hasTitle = false;
        // lines.size() stands for "none seen" in these three indices, which also lets std::min
        // keep the first line found.
        std::size_t badHeader = lines.size();
        std::size_t firstHeader = lines.size();
        std::size_t titleIndex = lines.size();
        Diagnostic site;
        while (i < lines.size() && Trim(lines[i].text) != "---") {
            const SourceLine& line = lines[i];
            std::string_view content = Trim(line.text);
            if (content.empty()) {
                ++i;
                continue;
            }
            firstHeader = std::min(firstHeader, i);
            // Trim returns a view into the same line, so the pointer difference is the column
            // where the content begins: 2 for "  title: A".
            std::size_t start = static_cast<std::size_t>(content.data() - line.text.data());
            std::size_t keyEnd = 0;
            while (keyEnd < content.size() && IsWordChar(content[keyEnd])) {
                ++keyEnd;
            }
            // "title : Start" is a header too: spaces may come before the colon.
            std::size_t colon = keyEnd;
            while (colon < content.size() && IsSpace(content[colon])) {
                ++colon;
            }
            // For "title : Start" keyEnd is 5 and colon is 6, so the key is "title" and the
            // trimmed value is "Start".
            bool isHeader =
                keyEnd > 0 && IsWordStart(content[0]) && colon < content.size() && content[colon] == ':';
            if (!isHeader) {
                // Reported once the node's '---' shows whether this is a broken header or stray text.
                badHeader = std::min(badHeader, i);
                ++i;
                continue;
            }
            std::string key(content.substr(0, keyEnd));
            std::string value(Trim(content.substr(colon + 1)));
            if (key == "title") {
                std::string problem = TitleProblem(value);
                if (!problem.empty()) {
                    // Finds the column of the value for the report: in "title:  A B" the colon is
                    // at 5 and the value at 8. An empty value gives the end of the line.
                    std::size_t valueAt = line.text.find(':', start) + 1;
                    while (valueAt < line.text.size() && IsSpace(line.text[valueAt])) {
                        ++valueAt;
                    }
                    reporter.Error(line, valueAt, problem);
                } else if (hasTitle) {
                    reporter.Error(line, start, "this node has two titles: keep one 'title:' line");
                }
                // Stored even after an error, so a bad title is not also reported as a missing
                // one. With two titles the later one is kept.
                node.title = value;
                node.line = line.number;
                titleIndex = i;
                site = Site(file, line);
                hasTitle = true;
            } else if (key == "tags") {
                node.tags = SplitTags(value);
            }
            node.headers.emplace_back(std::move(key), std::move(value));
            ++i;
        }
        // The file ended before a '---'. Blank lines alone are fine; otherwise the first line with
        // content is reported, and the message depends on whether only proper headers, with a
        // title among them, were seen. Nothing is compiled for this node.
        if (i >= lines.size()) {
            if (firstHeader < lines.size()) {
                const SourceLine& line = lines[firstHeader];
                reporter.Error(
                    line, static_cast<std::size_t>(Trim(line.text).data() - line.text.data()),
                    hasTitle && badHeader == lines.size()
                        ? "this node has no body: add '---', its lines and '===' after its headers"
                        : "this text is not part of any node: a node is 'title: Name', then '---', its "
                          "lines, and '==='");
            }
            break;
        }
        if (badHeader < lines.size()) {
            // Only the first bad line is reported, and the body below is still compiled so that
            // its own errors show up too.
            const SourceLine& line = lines[badHeader];
            std::string_view content = Trim(line.text);
            reporter.Error(line, static_cast<std::size_t>(content.data() - line.text.data()),
                           content == "==="
                               ? "this node ends before its body begins: add '---' after its headers"
                               : "expected a header such as 'title: Name', or '---' to begin the node's "
                                 "body");
        }
        const SourceLine& bodyMark = lines[i];
        if (!hasTitle) {
            reporter.Error(bodyMark, 0, "this node has no title: add a line 'title: Name' above its '---'");
            // Without a title line, the '---' line serves as the node's place.
            site = Site(file, bodyMark);
        }
        std::size_t bodyStart = ++i;
        while (i < lines.size() && Trim(lines[i].text) != "===") {
            ++i;
        }
        // The span leaves out both marks. When '===' is missing it runs to the end of the file,
        // and that text is still compiled.
        std::span<const SourceLine> body(lines.data() + bodyStart, i - bodyStart);
        if (i >= lines.size()) {
            const SourceLine& at = titleIndex < lines.size() ? lines[titleIndex] : bodyMark;
            reporter.Error(at, 0,
                           "the node '" + node.title + "' is never closed: add '===' after its last line");
        }
        // Steps over '==='. For an unclosed node this goes one past the end, which the outer
        // loop's test also accepts as finished.
        ++i;
        if (!hasTitle) {
            node.title.clear();
        }
        AddNode(std::move(node), body, reporter, std::move(site));
    }
}

void Compiler::AddJson(std::string_view fileName, std::string_view text) {
    std::string file(fileName);
    std::uint32_t fileIndex = _builder.AddFile(file);
    Reporter reporter(file, _diagnostics);
    nlohmann::json document;
    // parse_error is caught before its base class exception, since only it tells the byte where
    // reading stopped.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Point at the byte where the reader gave up.
        std::vector<SourceLine> lines = SplitLines(text);
        // The reader counts bytes from 1, so byte 4 becomes offset 3. A byte of 0 stays at 0, and
        // the result is capped at the text's length.
        std::size_t offset = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
        SourceLine at{text.substr(0, 0), 1};
        std::size_t column = 0;
        for (const SourceLine& line : lines) {
            std::size_t lineStart = static_cast<std::size_t>(line.text.data() - text.data());
            // The last line that starts at or before the offset wins. With line starts 0 and 2,
            // offset 3 gives the second line, column 1.
            if (lineStart <= offset) {
                at = line;
                column = offset - lineStart;
            }
        }
        reporter.Error(at, column,
                       "this is not valid JSON; an editor export is a list of nodes like "
                       "[{\"title\": \"Start\", \"body\": \"...\"}]");
        return;
    } catch (const nlohmann::json::exception&) {
        // The reader also gives up on numbers too large for it (1e999), without saying where.
        reporter.Error(
            SourceLine{text.substr(0, 0), 1}, 0,
            "this export cannot be read: it holds a number too large to read, or is not valid JSON");
        return;
    }
    SourceLine whole{{}, 1};
    if (!document.is_array()) {
        reporter.Error(whole, 0,
                       "an editor export must be a list of nodes like [{\"title\": \"Start\", ...}]");
        return;
    }
    std::vector<std::string> bodies;
    // The lines handed to AddNode are views into these strings. Reserving room for every entry
    // keeps the strings in place as more are added.
    bodies.reserve(document.size());
    for (std::size_t n = 0; n < document.size(); ++n) {
        const nlohmann::json& entry = document[n];
        // The line number here is the entry's position in the list, so the third node is reported
        // at 3. A refused entry is skipped and the rest are still read.
        SourceLine entryLine{{}, static_cast<std::uint32_t>(n + 1)};
        if (!entry.is_object() || !entry.contains("title") || !entry["title"].is_string()) {
            reporter.Error(entryLine, 0,
                           "node " + std::to_string(n + 1) + " of the export has no text 'title'");
            continue;
        }
        Node node;
        node.file = fileIndex;
        node.line = 1;
        // The temporary string lives until the end of this statement, long enough for the trimmed
        // view to be copied into the title.
        node.title = std::string(Trim(entry["title"].get<std::string>()));
        std::string problem = TitleProblem(node.title);
        if (!problem.empty()) {
            reporter.Error(entryLine, 0, problem);
            continue;
        }
        node.headers.emplace_back("title", node.title);
        if (entry.contains("tags") && entry["tags"].is_string()) {
            std::string tags = entry["tags"].get<std::string>();
            node.tags = SplitTags(tags);
            node.headers.emplace_back("tags", tags);
        }
        // A missing body, or one that is not text, counts as an empty body.
        bodies.push_back(entry.contains("body") && entry["body"].is_string()
                             ? entry["body"].get<std::string>()
                             : std::string());
        // A body's lines are numbered from 1 inside the node: "file.json[Title]:3:5".
        Reporter nodeReporter(file + "[" + node.title + "]", _diagnostics);
        std::vector<SourceLine> lines = SplitLines(bodies.back());
        AddNode(std::move(node), lines, nodeReporter, Site(nodeReporter.File(), SourceLine{{}, 1}));
    }
}

// Compiles one node and stores it together with its links and its site. A node without a title or
// with a title already taken is compiled too, so its body's errors are reported, but it is then
// dropped along with its links.
void Compiler::AddNode(Node node, std::span<const SourceLine> body, Reporter& reporter, Diagnostic site) {
    bool isRaw = std::find(node.tags.begin(), node.tags.end(), "rawText") != node.tags.end();
    std::vector<NodeReference> references;
    if (isRaw) {
        node.isRawText = true;
        for (const SourceLine& line : body) {
            node.rawText += line.text;
            // Every line gets a line break, the last one included.
            node.rawText += '\n';
        }
        // Raw text is not compiled; its code is a single Stop, with one matching source line so
        // that the two lists stay the same length.
        node.code.push_back({OpCode::Stop, 0, 0, 0, 0});
        node.sourceLines.push_back(node.line);
    } else {
        NodeCompiler compiler(body, reporter, _builder, node.file, _scratch);
        compiler.Compile(node, references);
    }
    if (node.title.empty()) {
        return;
    }
    // The first node with a title stays, and the error on the later one names where the first was
    // found.
    if (const Node* existing = _builder.FindNode(node.title)) {
        SourceLine at{site.sourceLine, site.line};
        reporter.Error(at, 0,
                       "there is already a node named '" + node.title + "' (at " +
                           _builder.FileName(existing->file) + ":" + std::to_string(existing->line) + ")");
        return;
    }
    // Taken before the node is added, so it is the position the node is about to get: 2 when two
    // nodes are already stored.
    std::uint32_t index = static_cast<std::uint32_t>(_builder.MutableNodes().size());
    _builder.AddNode(std::move(node));
    for (NodeReference& reference : references) {
        // The node's index is known only now. ResolveReferences uses it with the instruction's
        // position to find the code to fill in.
        reference.node = index;
        _references.push_back(std::move(reference));
    }
    // Added once for each stored node and in the same order, which keeps _sites[n] and node n
    // together.
    _sites.push_back({std::move(site)});
}

// Writes the index of the target node into each link's instruction. It must run after the last
// source is added, and before CheckReachability, which reads those indices.
void Compiler::ResolveReferences() {
    std::vector<Node>& nodes = _builder.MutableNodes();
    for (NodeReference& reference : _references) {
        const Node* target = _builder.FindNode(reference.destination);
        Instruction& instruction = nodes[reference.node].code[reference.instruction];
        if (target != nullptr) {
            // The target's distance from the start of the array is its index, so the third node
            // gives 2. This needs FindNode to point into this same array.
            instruction.b = static_cast<std::uint32_t>(target - nodes.data());
            continue;
        }
        // An unknown destination is only a warning, so it does not hold back the program. The
        // instruction keeps the b it was emitted with, and CheckReachability leaves out those
        // equal to kNoNode.
        Diagnostic warning = reference.where;
        warning.severity = Severity::Warning;
        warning.message = "there is no node named '" + reference.destination + "'";
        _diagnostics.push_back(std::move(warning));
    }
}

// Walks the resolved links from the start node and warns about each node the walk does not reach.
void Compiler::CheckReachability() {
    const std::vector<Node>& nodes = _builder.MutableNodes();
    const Node* start = _builder.FindNode(_options.startNode);
    if (start == nullptr) {
        if (!nodes.empty()) {
            // Without a start node there is nowhere to walk from, so one warning at the first node
            // replaces a warning for each node.
            Diagnostic warning = _sites.front().title;
            warning.severity = Severity::Warning;
            warning.message = "there is no node named '" + _options.startNode + "' to begin the dialogue";
            _diagnostics.push_back(std::move(warning));
        }
        return;
    }
    std::vector<std::vector<std::uint32_t>> edges(nodes.size());
    for (const NodeReference& reference : _references) {
        std::uint32_t target = nodes[reference.node].code[reference.instruction].b;
        if (target != kNoNode) {
            edges[reference.node].push_back(target);
        }
    }
    std::vector<bool> reached(nodes.size(), false);
    std::vector<std::uint32_t> pending{static_cast<std::uint32_t>(start - nodes.data())};
    // Nodes are marked when they are queued, not when they are taken out, so each is queued at
    // most once. Nodes that link to each other in a circle therefore do not keep the loop running.
    reached[pending.front()] = true;
    while (!pending.empty()) {
        std::uint32_t node = pending.back();
        pending.pop_back();
        for (std::uint32_t next : edges[node]) {
            if (!reached[next]) {
                reached[next] = true;
                pending.push_back(next);
            }
        }
    }
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (!reached[n]) {
            Diagnostic warning = _sites[n].title;
            warning.severity = Severity::Warning;
            warning.message = "no link or jump leads to the node '" + nodes[n].title + "' from '" +
                              _options.startNode + "'";
            _diagnostics.push_back(std::move(warning));
        }
    }
}

CompileResult Compiler::Finish() {
    ResolveReferences();
    if (_options.checkReachability) {
        CheckReachability();
    }
    // In reading order: files as they were added, then by line and column.
    std::vector<std::string> files;
    auto rank = [&files](const std::string& file) {
        // A file not yet listed gets files.size(), which the loop below takes as the sign to
        // append it. By the time of the sort every file has its own rank.
        auto it = std::find(files.begin(), files.end(), file);
        return static_cast<std::size_t>(it - files.begin());
    };
    for (const Diagnostic& diagnostic : _diagnostics) {
        if (rank(diagnostic.file) == files.size()) {
            files.push_back(diagnostic.file);
        }
    }
    // A stable sort keeps diagnostics at the same file, line and column in the order they were
    // reported.
    std::stable_sort(_diagnostics.begin(), _diagnostics.end(),
                     [&rank](const Diagnostic& a, const Diagnostic& b) {
                         std::size_t fileA = rank(a.file);
                         std::size_t fileB = rank(b.file);
                         if (fileA != fileB) {
                             return fileA < fileB;
                         }
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    CompileResult result;
    result.diagnostics = std::move(_diagnostics);
    // A moved-from vector has no promised content, so it is cleared explicitly.
    _diagnostics.clear();
    _references.clear();
    _sites.clear();
    std::shared_ptr<const Program> program = _builder.Finish();
    // Warnings alone do not withhold the program; a single error does. The diagnostics have to be
    // moved into the result before this test.
    if (!result.HasErrors()) {
        result.program = std::move(program);
    }
    return result;
}

}  // namespace Yarn
