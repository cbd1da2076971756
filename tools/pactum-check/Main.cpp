// pactum-check: loads every data asset, prefab and scene of a content folder, resolves every
// reference and scene-event call, and prints each problem as "file: object path: field: message".
// Exit code 0 when the content is clean, 1 when anything is wrong, 2 on a usage error.
//
//   pactum-check [CONTENT-FOLDER]      (default: content)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cli/CommandLine.h"
#include "engine/core/ClosestName.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Resources.h"
#include "engine/data/SavedStores.h"
#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"

#include "ContentDialogues.h"
#include "ContentSchema.h"
#include "LevelAssets.h"
#include "tools/pactum-check/ContentReferences.h"

namespace {

constexpr const char* kUsage =
    "usage: pactum-check [CONTENT-FOLDER]\n"
    "       pactum-check --describe TYPE\n"
    "       pactum-check --schema\n";
constexpr const char* kHelp =
    "Loads every data asset, prefab and scene of the content folder (default: content) and prints\n"
    "each problem as 'file: object path: field: message': fields that cannot be read, unknown types,\n"
    "fields, assets, prefabs and methods, scene names and content file paths that name nothing. Files\n"
    "that nothing names are listed as 'unused: file: ...' (not counted as problems).\n"
    "  --describe TYPE  print a registered type's fields with their kinds and defaults\n"
    "  --schema         print a JSON Schema of asset, scene and prefab files (content/pactum.schema.json\n"
    "                   is this output, kept current by a test)\n"
    "  -h, --help   print this help; --version prints the version\n"
    "Exit codes: 0 clean content, 1 problems found, 2 usage error.\n";

// --describe TYPE or --schema: what the registry knows, with no content loaded.
int DescribeContent(const CommandLine& line, const std::string& typeName) {
    Engine engine;
    engine.Logger().SetEcho(false);
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    const TypeRegistry& registry = engine.Module<TypeRegistry>();
    if (typeName.empty()) {
        std::printf("%s\n", ContentSchema(engine).dump(1).c_str());
        return 0;
    }
    const TypeInfo* type = registry.Find(typeName);
    if (type == nullptr) {
        std::vector<std::string> names;
        for (const TypeInfo& info : registry.types()) {
            names.push_back(info.name);
        }
        return line.UsageError("there is no type named '" + typeName + "'" + DidYouMean(typeName, names));
    }
    std::fputs(DescribeType(engine, *type).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string describe;
    bool schema = false;
    CommandLine line("pactum-check", kUsage, kHelp);
    line.Option("--describe", [&](std::string_view value) -> std::string {
        describe = value;
        return value.empty() ? "needs a type name" : "";
    });
    line.Flag("--schema", [&] { schema = true; });
    line.Positionals([&](std::string_view value) -> std::string {
        if (!root.empty()) {
            return "is one folder too many: the checker takes one content folder";
        }
        root = value;
        std::error_code error;
        return std::filesystem::is_directory(root, error) ? "" : "is not a folder";
    });
    if (std::optional<int> exit = line.Parse(argc, argv)) {
        return *exit;
    }
    if (!describe.empty() || schema) {
        if (!root.empty() || (!describe.empty() && schema)) {
            return line.UsageError("--describe and --schema take no content folder and go alone");
        }
        return DescribeContent(line, describe);
    }
    if (root.empty()) {
        root = "content";
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) {
            return line.UsageError("there is no folder 'content' here: name the content folder");
        }
    }

    // Assets get their enable step as in play (so dialogue programs compile and persisted variables
    // read their stores), against a throw-away data folder: checking never touches saved progress.
    ScratchDataFolder scratch("pactum-check");
    Engine engine;
    engine.Logger().SetCapture(true);
    engine.Logger().SetEcho(false);
    // Every folder's registration function is used here, as by the game (the engine's own types are
    // always registered).
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(root);

    if (!scratch.path().empty()) {
        engine.Module<SavedStores>().SetDataFolder(scratch.path());
    }
    const ContentCounts counts = LoadAllContent(engine, !scratch.path().empty());

    const DialogueReport dialogues = CheckContentDialogues(root);
    std::size_t problems = 0;
    for (const LogEntry& entry : engine.Logger().Entries()) {
        if (entry.level != LogLevel::Error) {
            continue;
        }
        std::string_view message = entry.message;
        // The compiler's messages about a script are reported below with the dialogue rules'.
        if (std::any_of(dialogues.scripts.begin(), dialogues.scripts.end(), [&](const std::string& script) {
                return message.rfind("Yarn: " + script + ":", 0) == 0;
            })) {
            continue;
        }
        if (message.substr(0, 6) == "Data: ") {
            message.remove_prefix(6);
        }
        std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
        ++problems;
    }
    const ReferenceReport references = CheckContentReferences(engine);
    for (const std::string& problem : references.problems) {
        std::printf("%s\n", problem.c_str());
        ++problems;
    }
    for (const std::string& problem : CheckLevelAssets(engine)) {
        std::printf("%s\n", problem.c_str());
        ++problems;
    }
    for (const std::string& problem : dialogues.problems) {
        std::printf("%s\n", problem.c_str());
        ++problems;
    }
    // Warnings are probable slips (a variable set and never read) that do not stop the game.
    for (const std::string& warning : dialogues.warnings) {
        std::printf("%s\n", warning.c_str());
    }
    // Files nothing names are told, not counted as problems: a scene may be loaded only by a test
    // or a tool.
    for (const std::string& unused : references.unused) {
        std::printf("unused: %s\n", unused.c_str());
    }
    const std::size_t warnings = dialogues.warnings.size();
    std::printf("pactum-check: %zu assets, %zu prefabs, %zu scenes, %zu problem%s, %zu unused file%s",
                counts.assets, counts.prefabs, counts.scenes, problems, problems == 1 ? "" : "s",
                references.unused.size(), references.unused.size() == 1 ? "" : "s");
    if (warnings > 0) {
        std::printf(", %zu warning%s", warnings, warnings == 1 ? "" : "s");
    }
    std::printf("\n");
    return problems == 0 ? 0 : 1;
}
