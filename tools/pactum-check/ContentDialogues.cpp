/*
 * Reads the command declarations and the dialogue scripts of a content folder, compiles each
 * script and runs them all through one DialogueRules. What this finds is collected in `found` and
 * split by severity only at the end, into problems and warnings.
 */
#include "ContentDialogues.h"

#include <filesystem>
#include <optional>

#include "engine/dialogue/Compiler.h"

#include "CommandDeclarations.h"
#include "DialogueContent.h"
#include "DialogueRules.h"

namespace {

constexpr const char* kCommandsFile = "dialogue/commands.json";

// The first line of a diagnostic: the source line and caret are for a terminal, not a list.
std::string Headline(const Yarn::Diagnostic& diagnostic) {
    Yarn::Diagnostic line = diagnostic;
    line.sourceLine.clear();
    return line.Format();
}

}  // namespace

DialogueReport CheckContentDialogues(const std::string& root) {
    DialogueReport report;
    // Stays empty when the file is absent, which is not reported, or does not parse, which is one
    // problem. Either way the scripts are still checked, without the command rules.
    std::optional<CommandDeclarations> commands;
    if (std::optional<std::string> text =
            ReadContentFile((std::filesystem::path(root) / kCommandsFile).string())) {
        std::string error;
        commands = CommandDeclarations::Parse(*text, error);
        if (commands) {
            commands->SetSource(kCommandsFile);
        } else {
            report.problems.push_back(std::string(kCommandsFile) + ": " + error);
        }
    }
    const DialogueContent content = ReadDialogueContent(root);
    report.scripts = content.scripts;
    DialogueRules rules(content.variablesReadByGame);
    std::vector<Yarn::Diagnostic> found;
    for (const std::string& script : content.scripts) {
        std::optional<std::string> text = ReadContentFile((std::filesystem::path(root) / script).string());
        if (!text) {
            // The script stays in `report.scripts`, and its variables are unknown to the warnings
            // below.
            report.problems.push_back(script + ": cannot be read");
            continue;
        }
        // As the game compiles it; reachability and the start node are the dialogue tool's advice.
        const Yarn::CompileResult result = Yarn::Compiler::Compile(script, *text);
        rules.CheckProgram(result, {*text}, commands ? &*commands : nullptr, content.WordsFor(script), true,
                           found);
    }
    // Has to wait for the loop to end: a variable read in the first script may be set in the last.
    for (Yarn::Diagnostic& warning : rules.VariableWarnings()) {
        found.push_back(std::move(warning));
    }
    for (const Yarn::Diagnostic& diagnostic : found) {
        (diagnostic.severity == Yarn::Severity::Error ? report.problems : report.warnings)
            .push_back(Headline(diagnostic));
    }
    return report;
}
