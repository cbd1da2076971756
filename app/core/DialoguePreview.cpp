/*
 * Turns one script file into a dialogue ready to play. The text is read and compiled into a fresh
 * program asset, the start node and the character are checked by name, and the program and the
 * view go into two shared variables before the persistent and dialogue scenes are requested. A
 * failed check fills `error` and returns before either variable is written or a scene is
 * requested, so new checks belong above the first SetValue. A misspelt node or character is
 * answered with the closest known name.
 */
#include "app/core/DialoguePreview.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ClosestName.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/scenes/SceneManager.h"

#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewVariable.h"

namespace {

namespace fs = std::filesystem;

// The shared variables the dialogue scene reads, and its scenes.
constexpr const char* kProgramVariable = "CurrentYarnProgram";
constexpr const char* kCharacterViewVariable = "CurrentCharacterView";
constexpr const char* kPersistentScene = "Persistent";
constexpr const char* kDialogueScene = "Dialogue";
constexpr const char* kViewSuffix = "View";

// Empty when ClosestName gives no match, so callers append it to their message without a test.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    const std::optional<std::string> closest = ClosestName(name, candidates);
    return closest ? " (did you mean '" + *closest + "'?)" : "";
}

// The characters that have a look: every prefabs/<Name>View.json.
std::vector<std::string> CharacterNames(const Resources& resources) {
    std::vector<std::string> names;
    for (const std::string& file : resources.ListFiles("prefabs", std::string(kViewSuffix) + ".json")) {
        const std::string stem = std::filesystem::path(file).stem().string();
        // The stem still carries the suffix, which is cut off here: BakerView.json has the stem
        // BakerView and gives Baker.
        names.push_back(stem.substr(0, stem.size() - std::string_view(kViewSuffix).size()));
    }
    return names;
}

}  // namespace

bool StartDialoguePreview(Engine& engine, const DialoguePreviewOptions& options, std::string& error) {
    std::ifstream file(options.script, std::ios::binary);
    std::ostringstream source;
    source << file.rdbuf();
    // A directory can open as a stream on some platforms, so it is ruled out by a test of its own.
    // An empty file passes: inserting nothing sets the fail bit on `source`, not on `file`, and
    // the compiler decides what to make of it.
    if (!file || std::filesystem::is_directory(options.script)) {
        error = "cannot read the dialogue script " + options.script;
        return false;
    }
    AssetDatabase& database = engine.Module<AssetDatabase>();
    auto* programVariable = database.Find<YarnProgramVariable>(kProgramVariable);
    auto* viewVariable = database.Find<CharacterViewVariable>(kCharacterViewVariable);
    if (programVariable == nullptr || viewVariable == nullptr) {
        error = std::string("the content has no ") + kProgramVariable + " and " + kCharacterViewVariable +
                " variables to hand the dialogue scene its script with";
        return false;
    }
    const Resources& resources = engine.Module<Resources>();
    auto& program = database.Create<Yarn::YarnProgram>(kPreviewProgramAsset);
    // Never enabled: its enable step would compile `_script` from the content folder, and the
    // script may be outside it.
    // A script of the content folder is named as content names it ("dialogue/Baker.yarn"), so live
    // reload and the messages know it; one from elsewhere keeps the name it was given.
    std::string name = options.script;
    const fs::path relative = fs::weakly_canonical(options.script)
                                  .lexically_relative(fs::weakly_canonical(resources.contentRoot()));
    // A path starting with .. leads out of the content folder, and an empty one means the two have
    // no relative path, as on different drives. Both keep the name as given and leave `_script`
    // alone.
    if (!relative.empty() && *relative.begin() != "..") {
        name = relative.generic_string();
        program._script = name;
    }
    if (!program.CompileSource(name, source.str())) {
        error = "the dialogue script " + options.script + " has errors";
        return false;
    }
    if (!options.startNode.empty()) {
        // Node titles come from the compiled program, so this check has to follow the compile.
        if (program.GetProgram()->FindNode(options.startNode) == nullptr) {
            std::vector<std::string> titles;
            for (const Yarn::Node& node : program.GetProgram()->Nodes()) {
                titles.push_back(node.title);
            }
            error = name + " has no node '" + options.startNode + "'" + DidYouMean(options.startNode, titles);
            return false;
        }
        program.SetStartNode(options.startNode);
    }
    const std::vector<std::string> characters = CharacterNames(resources);
    std::string character = options.character;
    if (character.empty()) {
        const std::string stem = std::filesystem::path(options.script).stem().string();
        // A script named after no character is no error: the preview runs without a look. Only a
        // character asked for by name must exist.
        character = std::find(characters.begin(), characters.end(), stem) != characters.end() ? stem : "";
    } else if (std::find(characters.begin(), characters.end(), character) == characters.end()) {
        error = "there is no character '" + character + "' (a prefab " + character + kViewSuffix + ")" +
                DidYouMean(character, characters);
        return false;
    }
    // Both variables are set before the scenes are requested, because the dialogue scene reads
    // them. A null view stands for no look.
    viewVariable->SetValue(character.empty() ? nullptr
                                             : engine.Module<PrefabLibrary>().Load(character + kViewSuffix));
    programVariable->SetValue(&program);
    SceneManager& scenes = engine.Module<SceneManager>();
    scenes.LoadSceneAsync(kPersistentScene);
    scenes.LoadSceneAsync(kDialogueScene);
    return true;
}
