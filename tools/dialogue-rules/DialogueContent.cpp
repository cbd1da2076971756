/*
 * Gathers from a content folder's JSON which words and variables its dialogue scripts may use.
 * ReadDialogueContent drives the work: it lists the scripts, maps program assets to them, then
 * walks the prefabs and scenes to collect speakers, camera states, keys the game reads and the
 * default look. Speakers are resolved last, because the default look and the prefabs they name may
 * turn up late in the walk. LookWords then turns a prefab into faces and triggers, and several
 * speakers of one script narrow its lists. The helpers answer missing fields with null or empty
 * values, and their callers go on without them.
 */
#include "DialogueContent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ContentJson.h"
#include "engine/data/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The word sources the command declarations name in `from`.
constexpr const char* kFaces = "faces";
constexpr const char* kTriggers = "triggers";
constexpr const char* kCameraStates = "camera states";
// character_face plays "Face" + the word on this layer of the close-up's animator.
constexpr const char* kFacePrefix = "Face";
// Counted from zero, so a look needs at least two layers before LookWords takes faces from it.
constexpr std::size_t kFaceLayer = 1;

bool IsScript(const std::string& path) {
    return path.ends_with(".yarn") || path.ends_with(".yarn.txt");
}

// Files below root/folder, as content paths with '/' separators, sorted.
std::vector<std::string> ListFiles(const fs::path& root, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder sets the error here, so the loop is skipped and the list comes back empty.
    fs::recursive_directory_iterator it(root / folder, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // A failed type query skips just this entry, because the increment that follows overwrites
        // the error before the loop tests it.
        if (it->is_regular_file(error)) {
            // Paths keep the folder in front, as in "dialogue/Baker.yarn"; ReadDialogueContent
            // relies on this when it cuts the prefix off prefab paths.
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // Directory iteration has no set order; sorting makes results that depend on which file comes
    // last, such as the default look, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// A content file's JSON as the game reads it, or null (the content loader reports why).
json ReadJson(const fs::path& file) {
    std::optional<std::string> text = ReadContentFile(file.string());
    // A failed read and a failed parse both end as a null value, which the callers' is_object and
    // contains tests turn away without a special case.
    std::optional<json> document = text ? ParseContentJson(*text, file.string()) : std::nullopt;
    return document ? std::move(*document) : json();
}

// A missing key, a null and a value of another type give an empty string, which callers take as
// not given. This is how a null look comes to mean the default one.
std::string StringField(const json& object, const char* key) {
    if (object.is_object()) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    return {};
}

// The object at `path` ("Root/Child/Grandchild") among `roots`, or null.
const json* FindObject(const json& roots, const std::string& path) {
    const json* level = &roots;
    const json* found = nullptr;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        // The last segment has no slash after it, so find gives npos and min turns that into the
        // path's length. For "Root/Child" the first pass ends at 4 and gives "Root"; the next
        // begins at 5, ends at 10 and gives "Child", which ends the search.
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, slash - begin);
        found = nullptr;
        if (level->is_array()) {
            for (const json& object : *level) {
                std::string objectName = StringField(object, "name");
                if (objectName.empty()) {
                    // An object without a name of its own goes by its prefab's name. The first
                    // match among siblings wins, and a later one of the same name is not tried if
                    // the rest of the path fails.
                    objectName = StringField(object, "prefab");
                }
                if (objectName == name) {
                    found = &object;
                    break;
                }
            }
        }
        if (found == nullptr || slash == path.size()) {
            return found;
        }
        level = found->contains("children") ? &(*found)["children"] : nullptr;
        if (level == nullptr) {
            return nullptr;
        }
        begin = slash + 1;
    }
    return found;
}

// The fields of the first component of `type` on `object`, or null.
const json* ComponentFields(const json* object, const char* type) {
    if (object == nullptr || !object->is_object() || !object->contains("components") ||
        !(*object)["components"].is_array()) {
        return nullptr;
    }
    for (const json& component : (*object)["components"]) {
        if (StringField(component, "type") == type) {
            static const json kNoFields = json::object();
            // A component without fields gives an empty object, so null still means that the
            // component itself is absent. The object is static because its address outlives the
            // call.
            return component.contains("fields") ? &component["fields"] : &kNoFields;
        }
    }
    return nullptr;
}

// Accepts the null that ComponentFields may return, so the two calls can be nested without a check
// between them. The result points into the caller's JSON and lasts only as long as that does.
const json* AnimatorLayers(const json* fields) {
    if (fields == nullptr || !fields->contains("_definition")) {
        return nullptr;
    }
    const json& definition = (*fields)["_definition"];
    return definition.is_object() && definition.contains("layers") && definition["layers"].is_array()
               ? &definition["layers"]
               : nullptr;
}

std::vector<std::string> StateNames(const json& layer) {
    std::vector<std::string> names;
    if (layer.is_object() && layer.contains("states") && layer["states"].is_array()) {
        for (const json& state : layer["states"]) {
            if (std::string name = StringField(state, "name"); !name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    return names;
}

// A look's faces and triggers, from the animator its CharacterView names (or the root's own).
WordSources LookWords(const json& prefab) {
    WordSources words;
    if (!prefab.is_object() || !prefab.contains("root")) {
        return words;
    }
    // FindObject searches an array, so the single root is wrapped in one. The pointers below lead
    // into this copy, so it must live until the words have been copied out.
    const json roots = json::array({prefab["root"]});
    const json* root = &roots[0];
    const json* animatorObject = root;
    if (const json* view = ComponentFields(root, "CharacterView")) {
        // With no path the root's own Animator is used. A path that leads nowhere makes
        // animatorObject null, and then both lists stay empty.
        if (std::string path = StringField(*view, "_animator"); !path.empty()) {
            animatorObject = FindObject(roots, path);
        }
    }
    const json* animator = ComponentFields(animatorObject, "Animator");
    // Indexing creates both entries even if nothing is added to them, so a look with a root but no
    // faces has an empty list, not an unlisted source. Adding the second entry leaves the first
    // reference valid, as std::map does not move its elements.
    std::vector<std::string>& faces = words[kFaces];
    std::vector<std::string>& triggers = words[kTriggers];
    if (const json* layers = AnimatorLayers(animator); layers != nullptr && layers->size() > kFaceLayer) {
        for (const std::string& state : StateNames((*layers)[kFaceLayer])) {
            // "FaceHappy" allows the word "Happy". The size test drops a state called just "Face",
            // which would leave an empty word.
            if (state.rfind(kFacePrefix, 0) == 0 && state.size() > std::string_view(kFacePrefix).size()) {
                faces.push_back(state.substr(std::string_view(kFacePrefix).size()));
            }
        }
    }
    if (animator != nullptr && animator->contains("_definition")) {
        const json& definition = (*animator)["_definition"];
        if (definition.is_object() && definition.contains("parameters") &&
            definition["parameters"].is_array()) {
            for (const json& parameter : definition["parameters"]) {
                if (StringField(parameter, "type") == "Trigger") {
                    triggers.push_back(StringField(parameter, "name"));
                }
            }
        }
    }
    return words;
}

// Keeps the order of the first list: {Happy, Sad, Angry} and {Angry, Happy} give {Happy, Angry}.
std::vector<std::string> Intersect(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> both;
    for (const std::string& word : a) {
        if (std::find(b.begin(), b.end(), word) != b.end()) {
            both.push_back(word);
        }
    }
    return both;
}

struct Speaker {
    std::string program;  // YarnProgram asset
    std::string look;     // prefab, or empty for none
};

// Every entry that pairs a program with a look, every VariableListener key, and the camera states
// of every CameraController of one scene or prefab.
void Walk(const json& value, const json& roots, std::vector<Speaker>& speakers, DialogueContent& content,
          std::vector<std::string>& cameraStates, std::string& defaultLook) {
    // The walk goes depth first through arrays and objects, whatever their keys, while roots stays
    // the top of the same file, because paths in component fields are resolved from there.
    if (value.is_array()) {
        for (const json& item : value) {
            Walk(item, roots, speakers, content, cameraStates, defaultLook);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    if (const std::string program = StringField(value, "_yarnProgram"); !program.empty()) {
        for (const char* field : {"_characterViewPrefab", "_characterPrefab"}) {
            // The key being present is what counts: a null look is recorded as an empty string,
            // while an entry without the key adds no speaker. An entry with both fields adds two.
            if (value.contains(field)) {
                speakers.push_back({program, StringField(value, field)});
            }
        }
    }
    const std::string type = StringField(value, "type");
    // The close-up a dialogue shows when its speaker brings no look of its own.
    if (type == "CharacterViewController" && value.contains("fields")) {
        // A later match replaces an earlier one, and as scenes are walked after prefabs, a scene's
        // choice wins.
        const json* shown = FindObject(roots, StringField(value["fields"], "_currentInstance"));
        if (std::string prefab = shown != nullptr ? StringField(*shown, "prefab") : ""; !prefab.empty()) {
            defaultLook = std::move(prefab);
        }
    }
    if (type == "VariableListener" && value.contains("fields")) {
        if (std::string key = StringField(value["fields"], "_key"); !key.empty()) {
            content.variablesReadByGame.insert(std::move(key));
        }
    }
    if (type == "CameraController" && value.contains("fields")) {
        // Two paths are followed: the controller names the object holding the StateDrivenCamera,
        // and that component names the object whose Animator has the states. A break in the chain
        // gives null, which the helpers pass along until no layers are found.
        const json* shots = FindObject(roots, StringField(value["fields"], "_stateDrivenCamera"));
        const json* camera = ComponentFields(shots, "StateDrivenCamera");
        const json* target =
            camera != nullptr ? FindObject(roots, StringField(*camera, "_animatedTarget")) : nullptr;
        if (const json* layers = AnimatorLayers(ComponentFields(target, "Animator"))) {
            for (const json& layer : *layers) {
                for (std::string state : StateNames(layer)) {
                    for (char& c : state) {
                        // std::tolower needs a value in the range of unsigned char, so a char that
                        // may be negative is converted first.
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    }
                    cameraStates.push_back(std::move(state));
                }
            }
        }
    }
    for (const auto& [key, item] : value.items()) {
        if (item.is_structured()) {
            Walk(item, roots, speakers, content, cameraStates, defaultLook);
        }
    }
}

}  // namespace

const WordSources& DialogueContent::WordsFor(const std::string& script) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const WordSources kNone;
    auto it = words.find(script);
    return it != words.end() ? it->second : kNone;
}

std::optional<std::string> ReadContentFile(const std::string& path) {
    std::string bytes;
    if (ReadRegularFile(path, kMaxContentFileBytes, bytes) != 0) {
        return std::nullopt;
    }
    return bytes;
}

DialogueContent ReadDialogueContent(const std::string& rootFolder) {
    // What cannot be read is the content loader's to report; here it only leaves words unknown.
    Log quiet;
    quiet.SetEcho(false);
    Log::Scope scope(quiet);
    const fs::path root(rootFolder);
    DialogueContent content;
    for (const std::string& file : ListFiles(root, "dialogue")) {
        if (IsScript(file)) {
            content.scripts.push_back(file);
        }
    }
    // Program assets by name (assets are named after their file).
    std::map<std::string, std::string, std::less<>> programScripts;
    for (const std::string& file : ListFiles(root, "assets")) {
        if (!file.ends_with(".json")) {
            continue;
        }
        const json asset = ReadJson(root / file);
        if (StringField(asset, "type") == "YarnProgram" && asset.contains("fields")) {
            // Keyed by the stem without its folder, so of two program assets with the same stem
            // the later path in sorted order stays.
            programScripts[fs::path(file).stem().string()] = StringField(asset["fields"], "_script");
        }
    }
    std::vector<Speaker> speakers;
    std::vector<std::string> cameraStates;
    std::string defaultLook;
    std::map<std::string, json, std::less<>> prefabs;
    for (const std::string& file : ListFiles(root, "prefabs")) {
        if (file.ends_with(".json")) {
            json prefab = ReadJson(root / file);
            const json roots =
                prefab.is_object() && prefab.contains("root") ? json::array({prefab["root"]}) : json::array();
            // Walk must come before the move below, which empties prefab. The prefab is kept
            // because speakers found later, in scenes, may name it.
            Walk(prefab, roots, speakers, content, cameraStates, defaultLook);
            // Cuts the 8 characters of "prefabs/" and the 5 of ".json" but keeps subfolders:
            // "prefabs/ui/Baker.json" has 21 characters, and the 8 left are "ui/Baker".
            prefabs[file.substr(8, file.size() - 8 - 5)] = std::move(prefab);
        }
    }
    for (const std::string& file : ListFiles(root, "scenes")) {
        if (file.ends_with(".json")) {
            const json scene = ReadJson(root / file);
            const json roots =
                scene.is_object() && scene.contains("objects") ? scene["objects"] : json::array();
            Walk(scene, roots, speakers, content, cameraStates, defaultLook);
        }
    }
    // std::unique drops just adjacent repeats, so the names are sorted first.
    std::sort(cameraStates.begin(), cameraStates.end());
    cameraStates.erase(std::unique(cameraStates.begin(), cameraStates.end()), cameraStates.end());

    for (const std::string& script : content.scripts) {
        WordSources& words = content.words[script];
        // With no camera states found the source is left out instead of being listed empty, so
        // that the check lets any word pass.
        if (!cameraStates.empty()) {
            words[kCameraStates] = cameraStates;
        }
    }
    for (const Speaker& speaker : speakers) {
        auto program = programScripts.find(speaker.program);
        // A speaker whose program or look was not found is skipped and does not narrow the
        // script's words.
        auto prefab = prefabs.find(speaker.look.empty() ? defaultLook : speaker.look);
        if (program == programScripts.end() || prefab == prefabs.end()) {
            continue;
        }
        WordSources& words = content.words[program->second];
        for (auto& [source, allowed] : LookWords(prefab->second)) {
            auto known = words.find(source);
            // The first speaker's words are taken whole and later ones narrow them: {Happy, Sad}
            // followed by {Sad, Angry} leaves {Sad}. An empty list from one look therefore empties
            // that source for the script.
            if (known == words.end()) {
                words.emplace(source, std::move(allowed));
            } else {
                known->second = Intersect(known->second, allowed);
            }
        }
    }
    return content;
}

std::string FindContentRoot(const std::string& script) {
    std::error_code error;
    // A relative path is made absolute so that the climb can go past the working folder. If that
    // fails the path is empty and the loop does not run.
    fs::path folder = fs::absolute(script, error).parent_path();
    while (!folder.empty()) {
        if (folder.filename() == "content" &&
            (fs::is_directory(folder / "assets", error) || fs::is_directory(folder / "scenes", error))) {
            return folder.string();
        }
        // The filesystem root is its own parent, so without this test the loop would not end.
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return {};
}
