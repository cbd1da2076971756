// pactum-dialogue: checks and plays dialogue scripts from the command line.
//
//   pactum-dialogue check PATH... [--start NODE] [--combine] [--commands FILE]
//       checks each script (a folder: every .yarn, .yarn.txt and .json export in it, searched
//       recursively) as a program of its own, or all of them as one with --combine; prints every
//       error and warning; exit 1 on any error or on a path it cannot read
//   pactum-dialogue run FILE... [--start NODE] [--choose 0,2,1] [--set '$name=value']...
//       plays the files as one dialogue with variables in memory, choosing the listed options in
//       order (then 0), and prints one event per line: LINE, OPTIONS, CHOOSE, COMMAND, END or ERROR
//   pactum-dialogue tag PATH...
//       gives every line and option of the Yarn scripts that has no line id one (#line:...), in
//       place, changing nothing else; a second run finds nothing to add
//   pactum-dialogue extract PATH... -o FILE.pot
//       writes a gettext template of every line and option of the scripts, for translators
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cli/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/ScriptedRunner.h"

#include "CommandDeclarations.h"
#include "DialogueContent.h"
#include "DialogueRules.h"
#include "LineCatalog.h"
#include "LineTags.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: pactum-dialogue check PATH... [--start NODE] [--combine] [--commands FILE]\n"
    "       pactum-dialogue run FILE... [--start NODE] [--choose 0,2,1] [--set '$name=value']...\n"
    "       pactum-dialogue tag PATH...\n"
    "       pactum-dialogue extract PATH... -o FILE.pot\n";
constexpr const char* kHelp =
    "check  compiles each script as a program of its own and prints every error and warning; a\n"
    "       folder stands for every .yarn, .yarn.txt and .json export in it (searched recursively)\n"
    "  --combine        compile all the scripts as one program\n"
    "  --start NODE     the node the dialogue starts at: a script without it is an error (without\n"
    "                   --start, a script without a Start node only gets a warning)\n"
    "  --commands FILE  the game's command declarations (default: the nearest commands.json in the\n"
    "                   script's folder or a folder above it, up to a folder named content); every\n"
    "                   command a script runs is checked against them\n"
    "run    plays the files as one dialogue and prints LINE, OPTIONS, CHOOSE, COMMAND, END or ERROR\n"
    "  --start NODE     the node to start at (default Start)\n"
    "  --choose LIST    the options to choose in order, 0-based, separated by commas (then 0)\n"
    "  --set '$name=value'  a variable's start value: a number, true, false, null or a text\n"
    "tag    adds a line id (#line:...) to every line and option of the Yarn scripts that has none,\n"
    "       in place and changing nothing else; ids are unique across the scripts given\n"
    "extract writes a gettext template (.pot) of every line and option of the scripts: the text\n"
    "       as written, with its line id as msgctxt, its node and speaker as comments and its\n"
    "       file:line as reference\n"
    "  -o, --output FILE  the template to write\n"
    "Options take their value as --name value or --name=value. Exit codes: 0 clean (warnings\n"
    "allowed), 1 errors found or a path that cannot be read, 2 usage error.\n";

// FindCommandsFile looks for this name, and IsScript rejects it, so a folder scan does not compile
// the declarations as if they were a .json export.
constexpr const char* kCommandsFile = "commands.json";

struct Options {
    std::string command;
    std::vector<std::string> paths;
    std::string start = "Start";
    bool startGiven = false;
    bool combine = false;
    std::string commandsFile;
    std::string output;
    std::vector<std::size_t> choices;
    std::vector<std::pair<std::string, Yarn::Value>> sets;
    // The names are collected instead of refused on the spot, since an option may come before the
    // command it is judged against.
    std::vector<std::string> runOnly;  // options given that only `run` takes
    std::vector<std::string> checkOnly;
};

// "0,2,1": each a choice index, no bigger than any list of options can be.
bool ParseChoices(std::string_view text, std::vector<std::size_t>& choices) {
    // For "0,2,1" begin moves 0, 2, 4. At the last entry comma is npos, and substr cuts the huge
    // length down to the end of the text. After a trailing comma begin equals the size, which
    // substr still accepts and answers with an empty entry. Entries read before a bad one stay in
    // `choices`, so the caller must give up on false.
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = text.find(',', begin);
        auto choice = ParseUnsigned(text.substr(begin, comma - begin), 0, 0xFFFF);
        if (!choice) {
            return false;
        }
        choices.push_back(static_cast<std::size_t>(*choice));
        if (comma == std::string_view::npos) {
            return true;
        }
        begin = comma + 1;
    }
}

// "$name=value": a number, true, false, null, a text in quotes, or any other text.
bool ParseSet(const std::string& text, std::pair<std::string, Yarn::Value>& set) {
    // The first '=' splits the text, so "$a=b=c" sets $a to "b=c". A position below 2 means there
    // is no name after the '$', as in "$=5". `set` is left untouched on false.
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals < 2 || text[0] != '$') {
        return false;
    }
    set.first = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    float number = 0.0f;
    // The order of these tests decides the type. Quotes are looked at before numbers, so "$a=12"
    // gives a number while "$a="12"" gives the text 12, and a quoted "true" is a text too.
    if (value == "true" || value == "false") {
        set.second = Yarn::Value::Bool(value == "true");
    } else if (value == "null") {
        // The size test on the next branch keeps a lone quote out: it is both front and back, and
        // size() - 2 would wrap around.
        set.second = Yarn::Value::Null();
    } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        set.second = Yarn::Value::String(value.substr(1, value.size() - 2));
    } else if (Yarn::ParseNumber(value, number)) {
        set.second = Yarn::Value::Number(number);
    } else {
        set.second = Yarn::Value::String(value);
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::error_code error;
    // On some platforms a folder can be opened as a stream and only fails on reading, so it is
    // turned down before that. This is also what makes Run refuse a folder.
    if (fs::is_directory(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    // An empty file sets the fail state of `buffer`, not of `in`, so it reads as an empty text and
    // still counts as a success.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

bool IsScript(const fs::path& path) {
    // Only the file name is compared, and case matters. The name must be longer than the suffix,
    // so a file called just ".yarn" is no script; the same test keeps the subtraction below from
    // wrapping. A plain .txt file does not match.
    const std::string name = path.filename().string();
    auto endsWith = [&name](std::string_view suffix) {
        return name.size() > suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return name != kCommandsFile && (endsWith(".yarn") || endsWith(".yarn.txt") || endsWith(".json"));
}

// The scripts a path stands for, sorted for a folder; false (after saying so) when it cannot be read.
bool ListScripts(const std::string& path, std::vector<std::string>& scripts) {
    std::error_code error;
    // A path that is no folder is taken as a file whatever its name; IsScript filters just what a
    // folder holds. Opening it here reports a bad path before anything is compiled.
    if (!fs::is_directory(path, error)) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            std::cout << "pactum-dialogue: cannot read " << path << "\n";
            return false;
        }
        scripts.push_back(path);
        return true;
    }
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(path, error);
    // increment(error) reports a failure through `error` where ++ would throw. A failed step also
    // turns the iterator into the end iterator, so the check after the loop is what tells a
    // complete walk from a broken one, and a broken one adds nothing to `scripts`.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsScript(it->path())) {
            found.push_back(it->path().string());
        }
    }
    if (error) {
        std::cout << "pactum-dialogue: cannot read " << path << ": " << error.message() << "\n";
        return false;
    }
    // A folder without scripts is a failure, so a mistyped folder does not pass as a check with no
    // errors.
    if (found.empty()) {
        std::cout << "pactum-dialogue: " << path << " holds no dialogue scripts (.yarn, .yarn.txt, .json)\n";
        return false;
    }
    // Directory order is unspecified. Sorting keeps the reports in the same order between runs,
    // and with --combine it also settles which script comes first and so picks the commands file.
    // Paths keep their command line order among themselves.
    std::sort(found.begin(), found.end());
    scripts.insert(scripts.end(), found.begin(), found.end());
    return true;
}

bool ListScripts(const std::vector<std::string>& paths, std::vector<std::string>& scripts) {
    return std::all_of(paths.begin(), paths.end(),
                       [&scripts](const std::string& path) { return ListScripts(path, scripts); });
}

// The nearest commands file in the script's folder or above it, up to a folder named content.
std::string FindCommandsFile(const std::string& script) {
    std::error_code error;
    // The path must be absolute: the parent of a bare "intro.yarn" is empty and the loop would
    // never start. For /game/content/dialogue/intro.yarn the search visits /game/content/dialogue,
    // then /game/content, and stops there.
    fs::path folder = fs::absolute(script, error).parent_path();
    while (!folder.empty()) {
        if (fs::is_regular_file(folder / kCommandsFile, error)) {
            return (folder / kCommandsFile).string();
        }
        // Tested after the lookup, so the content folder itself is still searched. A root folder
        // is its own parent, and without the second test the loop would not end.
        if (folder.filename() == "content" || folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return {};
}

// One tally runs through every program of a Check and decides its exit code. Whatever is not an
// Error counts as a warning.
struct Tally {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    void Print(const Yarn::Diagnostic& diagnostic) {
        std::cout << diagnostic.Format() << "\n";
        (diagnostic.severity == Yarn::Severity::Error ? errors : warnings) += 1;
    }
};

// The content folder the scripts lie in, when there is one: it tells the words each script's
// commands may use and which other scripts share its variables.
struct ContentContext {
    std::string root;
    DialogueContent content;

    // The script's path inside the content folder ("dialogue/Baker.yarn"), or empty.
    std::string ContentPath(const std::string& script) const {
        if (root.empty()) {
            return {};
        }
        std::error_code error;
        const fs::path relative =
            fs::weakly_canonical(script, error).lexically_relative(fs::weakly_canonical(root, error));
        const std::string path = relative.generic_string();
        return path.empty() || path.rfind("..", 0) == 0 ? std::string() : path;
    }
    const WordSources& WordsFor(const std::string& script) const {
        return content.WordsFor(ContentPath(script));
    }
};

// Compiles one program; checks its start node and, with the dialogue rules, its missing nodes,
// commands and variables.
void CheckProgram(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                  const Options& options, DialogueRules& rules, const CommandDeclarations* commands,
                  const WordSources& words, Tally& tally) {
    auto compile = [&](bool reachability) {
        Yarn::CompileOptions compileOptions;
        compileOptions.checkReachability = reachability;
        compileOptions.startNode = options.start;
        Yarn::Compiler compiler(compileOptions);
        for (std::size_t i = 0; i < files.size(); ++i) {
            compiler.AddSource(files[i], texts[i]);
        }
        return compiler.Finish();
    };
    // Reachability is only asked for when the start node exists: the missing start node is this
    // tool's own report, an error only when the dialogue was asked to start there.
    Yarn::CompileResult result = compile(false);
    const bool hasStart = result.program != nullptr && result.program->FindNode(options.start) != nullptr;
    if (hasStart) {
        result = compile(true);
    }
    std::vector<Yarn::Diagnostic> found;
    rules.CheckProgram(result, texts, commands, words, true, found);
    // The compiler's diagnostics come first, in reading order, then the commands'.
    for (const Yarn::Diagnostic& diagnostic : found) {
        tally.Print(diagnostic);
    }
    if (result.program == nullptr) {
        return;
    }
    if (!hasStart && !result.program->Nodes().empty()) {
        const Yarn::Node& first = result.program->Nodes().front();
        Yarn::Diagnostic missing;
        missing.severity = options.startGiven ? Yarn::Severity::Error : Yarn::Severity::Warning;
        missing.file = result.program->FileName(first.file);
        missing.line = first.line;
        missing.column = 1;
        missing.message = "there is no node named '" + options.start + "' to begin the dialogue";
        tally.Print(missing);
    }
}

int Check(const Options& options) {
    std::vector<std::string> files;
    if (!ListScripts(options.paths, files)) {
        return 1;
    }
    std::vector<std::string> texts(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReadFile(files[i], texts[i])) {
            std::cout << "pactum-dialogue: cannot read " << files[i] << "\n";
            return 1;
        }
    }
    // Each commands file is read once, whichever scripts it serves.
    std::vector<std::pair<std::string, std::optional<CommandDeclarations>>> declarations;
    auto declarationsFor = [&](const std::string& script) -> const CommandDeclarations* {
        const std::string file =
            options.commandsFile.empty() ? FindCommandsFile(script) : options.commandsFile;
        if (file.empty()) {
            return nullptr;
        }
        for (auto& [name, parsed] : declarations) {
            if (name == file) {
                return parsed ? &*parsed : nullptr;
            }
        }
        std::string text;
        std::string error = "cannot read " + file;
        std::optional<CommandDeclarations> parsed;
        if (ReadFile(file, text)) {
            parsed = CommandDeclarations::Parse(text, error);
            error = file + ": " + error;
            if (parsed) {
                parsed->SetSource(file);
            }
        }
        if (!parsed) {
            std::cout << "pactum-dialogue: " << error << "\n";
        }
        declarations.emplace_back(file, std::move(parsed));
        return declarations.back().second ? &*declarations.back().second : nullptr;
    };

    ContentContext context;
    context.root = FindContentRoot(files.front());
    if (!context.root.empty()) {
        context.content = ReadDialogueContent(context.root);
    }
    DialogueRules rules(context.content.variablesReadByGame);
    Tally tally;
    if (options.combine) {
        CheckProgram(files, texts, options, rules, declarationsFor(files.front()),
                     context.WordsFor(files.front()), tally);
    } else {
        for (std::size_t i = 0; i < files.size(); ++i) {
            CheckProgram({files[i]}, {texts[i]}, options, rules, declarationsFor(files[i]),
                         context.WordsFor(files[i]), tally);
        }
    }
    // The content's other scripts set and read variables too.
    std::set<std::string> checked;
    for (const std::string& file : files) {
        checked.insert(context.ContentPath(file));
    }
    for (const std::string& script : context.content.scripts) {
        std::string text;
        if (checked.count(script) == 0 && ReadFile((fs::path(context.root) / script).string(), text)) {
            std::vector<Yarn::Diagnostic> ignored;
            rules.CheckProgram(Yarn::Compiler::Compile(script, text), {text}, nullptr, {}, false, ignored);
        }
    }
    for (const Yarn::Diagnostic& warning : rules.VariableWarnings()) {
        tally.Print(warning);
    }
    const bool declarationsFailed = std::any_of(declarations.begin(), declarations.end(),
                                                [](const auto& entry) { return !entry.second; });
    std::cout << files.size() << (files.size() == 1 ? " file, " : " files, ") << tally.errors
              << (tally.errors == 1 ? " error, " : " errors, ") << tally.warnings
              << (tally.warnings == 1 ? " warning" : " warnings") << "\n";
    return tally.errors > 0 || declarationsFailed ? 1 : 0;
}

// Every script is read before any is written: a new id must clash with no id of any of them.
int Tag(const Options& options) {
    std::vector<std::string> files;
    if (!ListScripts(options.paths, files)) {
        return 1;
    }
    std::vector<std::string> texts(files.size());
    std::set<std::string, std::less<>> used;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReadFile(files[i], texts[i])) {
            std::cout << "pactum-dialogue: cannot read " << files[i] << "\n";
            return 1;
        }
        CollectLineIds(files[i], texts[i], used);
    }
    bool failed = false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (fs::path(files[i]).extension() == ".json") {
            std::cout << files[i] << ": an editor export is not tagged; tag the Yarn text it comes from\n";
            failed = true;
            continue;
        }
        TagResult result = TagScript(files[i], texts[i], used);
        if (!result.error.empty()) {
            std::cout << result.error << "\n";
            failed = true;
            continue;
        }
        if (result.added == 0) {
            continue;
        }
        // Written beside the script and then put in its place, so that a failed write never
        // leaves half a script.
        const std::string temporary = files[i] + ".tagging";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << result.text;
        out.close();
        std::error_code error;
        if (!out || (fs::rename(temporary, files[i], error), error)) {
            fs::remove(temporary, error);
            std::cout << "pactum-dialogue: cannot write " << files[i] << "\n";
            failed = true;
            continue;
        }
        std::cout << files[i] << ": " << result.added << (result.added == 1 ? " line id" : " line ids")
                  << " added\n";
        total += result.added;
    }
    std::cout << total << (total == 1 ? " line id added" : " line ids added") << "\n";
    return failed ? 1 : 0;
}

// Each script is compiled on its own, as the game and the checker do; an entry whose id another
// entry has already is refused, since a translation could not tell them apart.
int Extract(const Options& options) {
    std::vector<std::string> files;
    if (!ListScripts(options.paths, files)) {
        return 1;
    }
    std::vector<CatalogEntry> entries;
    std::set<std::string> contexts;
    bool failed = false;
    for (const std::string& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            std::cout << "pactum-dialogue: cannot read " << file << "\n";
            return 1;
        }
        const Yarn::CompileResult result = Yarn::Compiler::Compile(file, text);
        if (result.program == nullptr) {
            std::cout << file << ": has errors (see pactum-dialogue check); its lines are not extracted\n";
            failed = true;
            continue;
        }
        for (CatalogEntry& entry : CatalogEntries(*result.program, {text})) {
            if (!contexts.insert(entry.context).second) {
                std::cout << entry.file << ":" << entry.line << ": the line id '" << entry.context
                          << "' is another line's too; the line is left out\n";
                failed = true;
                continue;
            }
            entries.push_back(std::move(entry));
        }
    }
    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    out << WriteTemplate(entries);
    out.close();
    if (!out) {
        std::cout << "pactum-dialogue: cannot write " << options.output << "\n";
        return 1;
    }
    std::cout << entries.size() << (entries.size() == 1 ? " line" : " lines") << " written to "
              << options.output << "\n";
    return failed ? 1 : 0;
}

int Run(const Options& options) {
    Yarn::CompileOptions compileOptions;
    compileOptions.startNode = options.start;
    Yarn::Compiler compiler(compileOptions);
    for (const std::string& file : options.paths) {
        std::string text;
        if (!ReadFile(file, text)) {
            std::cout << "ERROR cannot read " << file << "\n";
            return 1;
        }
        compiler.AddSource(file, text);
    }
    Yarn::CompileResult result = compiler.Finish();
    if (result.HasErrors()) {
        // Diagnostics go to the error stream, which keeps standard output to event lines, here a
        // single ERROR line. Warnings of a script without errors are not shown.
        for (const Yarn::Diagnostic& diagnostic : result.diagnostics) {
            std::cerr << diagnostic.Format() << "\n";
        }
        std::cout << "ERROR the script has " << result.ErrorCount()
                  << (result.ErrorCount() == 1 ? " error" : " errors") << "\n";
        return 1;
    }
    Yarn::InMemoryVariableStorage storage;
    // The start values have to be in the storage before the runner plays the script.
    for (const auto& [name, value] : options.sets) {
        storage.SetValue(name, value);
    }
    Yarn::Library library;
    Yarn::ScriptedRunner runner(storage, library);
    Yarn::ScriptedRunner::Result run = runner.Run(result.program, options.start, options.choices);
    // The events are printed after the run has ended, also when it failed, so the lines leading up
    // to a failure can be seen.
    for (const std::string& event : run.events) {
        std::cout << event << "\n";
    }
    return run.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CommandLine line("pactum-dialogue", kUsage, kHelp);
    line.Positionals([&](std::string_view value) -> std::string {
        if (options.command.empty()) {
            options.command = value;
            return options.command == "check" || options.command == "run" || options.command == "tag" ||
                           options.command == "extract"
                       ? ""
                       : "is not a command (check, run, tag or extract)";
        }
        options.paths.emplace_back(value);
        return "";
    });
    line.Option("--start", [&](std::string_view value) -> std::string {
        options.start = value;
        options.startGiven = true;
        return value.empty() ? "needs a node name" : "";
    });
    line.Flag("--combine", [&] {
        options.checkOnly.push_back("--combine");
        options.combine = true;
    });
    line.Option("--commands", [&](std::string_view value) -> std::string {
        options.checkOnly.push_back("--commands");
        options.commandsFile = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--output", [&](std::string_view value) -> std::string {
        options.output = value;
        return value.empty() ? "needs a file" : "";
    });
    line.Option("--choose", [&](std::string_view value) -> std::string {
        options.runOnly.push_back("--choose");
        return ParseChoices(value, options.choices) ? "" : "needs option numbers from 0 separated by commas";
    });
    line.Option("--set", [&](std::string_view value) -> std::string {
        options.runOnly.push_back("--set");
        std::pair<std::string, Yarn::Value> set;
        if (!ParseSet(std::string(value), set)) {
            return "needs '$name=value'";
        }
        options.sets.push_back(std::move(set));
        return "";
    });
    // -o is the short name of --output, as other tools that write a file spell it.
    std::vector<const char*> arguments(argv, argv + argc);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (std::string_view(arguments[i]) == "--") {
            break;
        }
        if (std::string_view(arguments[i]) == "-o") {
            arguments[i] = "--output";
        }
    }
    if (std::optional<int> exit = line.Parse(argc, arguments.data())) {
        return *exit;
    }
    if (options.command.empty()) {
        return line.UsageError("needs a command: check, run, tag or extract");
    }
    if (options.paths.empty()) {
        return line.UsageError(options.command + " needs at least one " +
                               (options.command == "run" ? "file" : "file or folder"));
    }
    std::vector<std::string> foreign = options.command == "check" ? options.runOnly : options.checkOnly;
    if (options.command == "tag" || options.command == "extract") {
        foreign.insert(foreign.end(), options.runOnly.begin(), options.runOnly.end());
        if (options.startGiven) {
            foreign.insert(foreign.begin(), "--start");
        }
    }
    if (!foreign.empty()) {
        return line.UsageError(foreign.front() + " is not an option of " + options.command);
    }
    // Problems are printed by this tool itself; the engine log stays quiet.
    Log log;
    log.SetEcho(false);
    Log::Scope scope(log);
    if ((options.command == "extract") != !options.output.empty()) {
        return line.UsageError(options.command == "extract" ? "extract needs -o FILE.pot"
                                                            : "--output is an option of extract only");
    }
    if (options.command == "tag") {
        return Tag(options);
    }
    if (options.command == "extract") {
        return Extract(options);
    }
    return options.command == "check" ? Check(options) : Run(options);
}
