/*
 * Walks the JSON of all assets, prefabs and scenes, checks the scene and file names written there
 * as strings, and notes every scene, prefab and file that is named. CheckContentReferences lists
 * the content, has a Walker go through each document, then compares the noted names with the lists
 * to find what nothing uses. The walk must be complete before that comparison, as a name may first
 * turn up in the last scene. The type registry has to know the game's types, or prefabs named only
 * in component or asset fields would look unused.
 */
#include "tools/pactum-check/ContentReferences.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/ClosestName.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentJson.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"

namespace {

using nlohmann::json;

// Which list a string is looked up in: the scene names, or the paths of the content folder.
enum class Names { Scene, File };

// The string fields that name a scene or a content file. Fields that name assets, prefabs and
// objects are resolved by the loader itself, through their field types.
struct StringReference {
    const char* type;
    const char* field;
    Names names;
};
// Type and field are compared as exact strings. A string field without a row here is neither
// checked nor counted as a use, so the files or scenes it names could be listed as unused.
constexpr StringReference kStringReferences[] = {
    {"LevelList", "_levelScenes", Names::Scene},
    {"LevelLoader", "_levelScenes", Names::Scene},
    {"LevelLoader", "_randomLevelScenes", Names::Scene},
    {"SceneLoader", "_sceneName", Names::Scene},
    {"SceneDependencyManager", "_requiredScenes", Names::Scene},
    {"YarnProgram", "_script", Names::File},
    {"Sprite", "_imagePath", Names::File},
    {"AudioClip", "_file", Names::File},
};

// What the game's code loads by name rather than through content: the first scene of play
// (app/Main.cpp) and the publisher's banner strip (game/publisher).
constexpr const char* kScenesLoadedByCode[] = {"Boot"};
// Both lists only add uses. Without its entry, a scene or prefab that only code loads would be
// reported as unused.
constexpr const char* kPrefabsLoadedByCode[] = {"BannerBackground"};

// Files of the content folder that are documentation or tool input, never loaded by the game.
bool IsToolFile(const std::string& path) {
    // ".schema.json" has 12 characters, and the size is tested first so that the subtraction
    // cannot wrap.
    return path == "README.md" || path == "dialogue/commands.json" ||
           (path.size() > 12 && path.compare(path.size() - 12, 12, ".schema.json") == 0);
}

// The part of a content path between its folder and ".json": "prefabs/ui/Button.json" -> "ui/Button".
std::string NameIn(const std::string& path, std::string_view folder) {
    // The 1 is the slash and the 5 is ".json": "prefabs/ui/Button.json" has 22 characters, so 9
    // are taken from position 8, "ui/Button". The path must lie in `folder` and end in ".json", or
    // the unsigned length comes out wrong.
    return path.substr(folder.size() + 1, path.size() - folder.size() - 1 - 5);
}

// Collects names and problems over any number of documents. Scene, Prefab and Asset each set the
// current file for the messages and then descend; the public sets and `problems` are complete once
// the last document has been walked.
class Walker {
public:
    Walker(Engine& engine, std::vector<std::string> scenes, std::vector<std::string> files)
        : _engine(engine), _scenes(std::move(scenes)), _files(std::move(files)) {}

    // A document that is not an object, such as the null that stands for an unreadable file, is
    // passed over here and in the two methods below.
    void Scene(const std::string& file, const json& document) {
        _file = file;
        if (document.is_object() && document.contains("objects") && document["objects"].is_array()) {
            for (const json& object : document["objects"]) {
                Object(object, "");
            }
        }
    }

    void Prefab(const std::string& file, const json& document) {
        _file = file;
        if (document.is_object() && document.contains("root")) {
            Object(document["root"], "");
        }
    }

    void Asset(const std::string& file, const json& document) {
        _file = file;
        if (document.is_object() && document.contains("type") && document["type"].is_string() &&
            document.contains("fields")) {
            // An asset has no object path, so its name takes that place in the messages:
            // "assets/levels/Main.json" shows as "levels/Main".
            Fields(document["type"].get<std::string>(), document["fields"], NameIn(file, "assets"));
        }
    }

    std::set<std::string> namedScenes;
    std::set<std::string> namedPrefabs;
    std::set<std::string> namedFiles;
    std::vector<std::string> problems;

private:
    // Notes the object's prefab, checks its components' fields, then does the same for its
    // children, handing down the path so far.
    void Object(const json& object, const std::string& parent) {
        if (!object.is_object()) {
            return;
        }
        // The loaders refuse a name that is not a string (and report it); here it only labels paths.
        std::string name = object.contains("name") && object["name"].is_string()
                               ? object["name"].get<std::string>()
                               : std::string();
        if (object.contains("prefab") && object["prefab"].is_string()) {
            namedPrefabs.insert(object["prefab"].get<std::string>());
            // An instance without a name of its own is shown under its prefab's name, so the path
            // in a message has no empty step.
            if (name.empty()) {
                name = object["prefab"].get<std::string>();
            }
        }
        // A Button in a Panel in a Canvas gets "Canvas/Panel/Button".
        const std::string path = parent.empty() ? name : parent + "/" + name;
        if (object.contains("components") && object["components"].is_array()) {
            for (const json& component : object["components"]) {
                if (component.is_object() && component.contains("type") && component["type"].is_string() &&
                    component.contains("fields")) {
                    Fields(component["type"].get<std::string>(), component["fields"], path);
                }
            }
        }
        if (object.contains("children") && object["children"].is_array()) {
            for (const json& child : object["children"]) {
                Object(child, path);
            }
        }
    }

    void Fields(const std::string& type, const json& fields, const std::string& path) {
        if (!fields.is_object()) {
            return;
        }
        // Null for a type the registry does not know. The table above is still applied then, since
        // it needs only the names.
        const TypeInfo* info = _engine.Module<TypeRegistry>().Find(type);
        for (const auto& [field, value] : fields.items()) {
            const std::string label = type + "." + field;
            for (const StringReference& reference : kStringReferences) {
                if (type == reference.type && field == reference.field) {
                    Each(value, label, [&](const std::string& name, const std::string& where) {
                        Named(reference.names, name, path, where);
                    });
                }
            }
            // Prefab fields: the loader resolves them; they count as uses of the prefab.
            const FieldInfo* described = info != nullptr ? info->FindField(field) : nullptr;
            // The codec is recognised by its description, so this text must stay the same as the
            // one the codec carries. If they part, prefabs used only through fields are reported
            // as unused.
            if (described != nullptr && described->codec != nullptr &&
                std::string_view(described->codec->description) == "a prefab name" && value.is_string()) {
                namedPrefabs.insert(value.get<std::string>());
            }
        }
    }

    // Calls `visit` for a single string or for each string of an array, labelled with its place:
    // the third entry of a level list is "LevelList._levelScenes[2]". Other values are passed over
    // but still count in the index.
    template <class Visit>
    static void Each(const json& value, const std::string& label, Visit visit) {
        if (value.is_string()) {
            visit(value.get<std::string>(), label);
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i].is_string()) {
                    visit(value[i].get<std::string>(), label + "[" + std::to_string(i) + "]");
                }
            }
        }
    }

    void Named(Names names, const std::string& name, const std::string& path, const std::string& where) {
        if (names == Names::Scene) {
            // Noted before the check: a name without a scene matches no file later, so it cannot
            // hide an unused one. The comparison is exact, so a difference in case is a problem
            // too.
            namedScenes.insert(name);
            if (std::find(_scenes.begin(), _scenes.end(), name) == _scenes.end()) {
                problems.push_back(FormatContentError(
                    _file, path, where,
                    "there is no scene named '" + name + "' in scenes/" + DidYouMean(name, _scenes)));
            }
            return;
        }
        namedFiles.insert(name);
        if (std::find(_files.begin(), _files.end(), name) == _files.end()) {
            problems.push_back(FormatContentError(
                _file, path, where,
                "there is no file '" + name + "' in the content folder" + DidYouMean(name, _files)));
        }
    }

    Engine& _engine;
    // Names as NameIn gives them, without folder and ".json", because that is how fields write
    // them; `_files` holds whole paths within the content folder.
    std::vector<std::string> _scenes;
    std::vector<std::string> _files;
    // The document being walked, used only in messages.
    std::string _file;
};

}  // namespace

ReferenceReport CheckContentReferences(Engine& engine) {
    Resources& resources = engine.Module<Resources>();
    const std::vector<std::string> files = resources.ListFiles("", "");
    const std::vector<std::string> sceneFiles = resources.ListFiles("scenes", ".json");
    const std::vector<std::string> prefabFiles = resources.ListFiles("prefabs", ".json");
    std::vector<std::string> scenes;
    for (const std::string& file : sceneFiles) {
        scenes.push_back(NameIn(file, "scenes"));
    }

    Walker walker(engine, scenes, files);
    // The game's own bounded reader: no document deeper than it allows is built, so the walk's
    // recursion per child stays as shallow as the loaders'. A file it refuses was reported by the
    // loaders already.
    auto read = [&](const std::string& file) {
        std::optional<std::string> text = resources.LoadText(file);
        std::optional<json> document = text ? ParseContentJson(*text, file) : std::nullopt;
        // A file that cannot be read or parsed becomes a null document, which the walker ignores.
        return document ? std::move(*document) : json();
    };
    // The order of the three loops only decides the order of the problems: assets, then prefabs,
    // then scenes.
    for (const std::string& file : resources.ListFiles("assets", ".json")) {
        walker.Asset(file, read(file));
    }
    for (const std::string& file : prefabFiles) {
        walker.Prefab(file, read(file));
    }
    for (const std::string& file : sceneFiles) {
        walker.Scene(file, read(file));
    }

    ReferenceReport report;
    report.problems = std::move(walker.problems);
    // Added after the walk, so these names count as used but are not checked: if such a scene is
    // absent, no problem is reported here.
    walker.namedScenes.insert(std::begin(kScenesLoadedByCode), std::end(kScenesLoadedByCode));
    walker.namedPrefabs.insert(std::begin(kPrefabsLoadedByCode), std::end(kPrefabsLoadedByCode));
    for (const std::string& file : sceneFiles) {
        // One mention anywhere is enough, even in a document that is itself unused, so two scenes
        // that name only each other both count as used.
        if (walker.namedScenes.count(NameIn(file, "scenes")) == 0) {
            report.unused.push_back(file +
                                    ": no level list, scene loader or required-scenes list names this scene");
        }
    }
    for (const std::string& file : prefabFiles) {
        if (walker.namedPrefabs.count(NameIn(file, "prefabs")) == 0) {
            report.unused.push_back(file + ": no scene, prefab or field names this prefab");
        }
    }
    for (const std::string& file : files) {
        // rfind with position 0 tests only the start of the path. Scenes and prefabs were dealt
        // with above, and files under assets/ are not reported as unused at all.
        const bool loadedAsContent =
            file.rfind("assets/", 0) == 0 || file.rfind("scenes/", 0) == 0 || file.rfind("prefabs/", 0) == 0;
        if (!loadedAsContent && !IsToolFile(file) && walker.namedFiles.count(file) == 0) {
            report.unused.push_back(file + ": no asset names this file");
        }
    }
    return report;
}
