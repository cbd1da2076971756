#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/Diagnostic.h"
#include "engine/dialogue/NodeCompiler.h"
#include "engine/dialogue/Program.h"

namespace Yarn {

struct CompileOptions {
    // Also warn about nodes that no link or jump reaches from `startNode` (the checker's job; a
    // game loading its scripts does not need it).
    bool checkReachability = false;
    std::string startNode = "Start";
};

struct CompileResult {
    // Null when any file has an error.
    std::shared_ptr<const Program> program;
    std::vector<Diagnostic> diagnostics;

    std::size_t ErrorCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }
};

// Compiles dialogue scripts into one Program. Scripts are Yarn 1 text (".yarn", ".yarn.txt"), a
// bare node body (".node", titled after the file), or the editor's JSON export (".json": an array
// of {title, tags, body}). Node titles are unique across every file added.
//
// Every error of every file is reported in one pass, each with its file, line and column; the
// compiler never throws and never follows unbounded nesting. Warnings: links and jumps to nodes
// that do not exist, <<if>> after a plain line, and (on request) nodes unreachable from the start.
class Compiler {
public:
    explicit Compiler(CompileOptions options = {}) : _options(std::move(options)) {}

    void AddSource(std::string_view fileName, std::string_view text);
    CompileResult Finish();

    static CompileResult Compile(std::string_view fileName, std::string_view text,
                                 CompileOptions options = {});

private:
    struct NodeSite {
        Diagnostic title;  // where the node's title is, for messages about the node
    };

    void AddYarn(std::string_view fileName, std::string_view text);
    void AddJson(std::string_view fileName, std::string_view text);
    void AddNode(Node node, std::span<const SourceLine> body, Reporter& reporter, Diagnostic site);
    void ResolveReferences();
    void CheckReachability();

    CompileOptions _options;
    ProgramBuilder _builder;
    std::vector<Diagnostic> _diagnostics;
    std::vector<NodeReference> _references;
    std::vector<NodeSite> _sites;
    NodeScratch _scratch;
};

}  // namespace Yarn
