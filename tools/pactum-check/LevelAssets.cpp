/*
 * Finds level scenes that share a numbered asset, working on the raw JSON instead of loaded
 * objects. A first pass over the asset files gathers the asset names that carry a level number and
 * the scenes named by level lists. A second pass walks each listed scene, noting the first field
 * that names each such asset, and a map of owners shared across the scenes turns a later scene's
 * use into a problem. Ownership follows list order, not the number in the asset's name.
 */
#include "LevelAssets.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Resources.h"

namespace {

using nlohmann::json;

// "Level12Characters" -> "12"; an empty string for a name that carries no level number.
std::string LevelNumber(const std::string& name) {
    if (name.rfind("Level", 0) != 0) {
        return {};
    }
    // 5 is the length of "Level". "LevelList" has no digit there, so `end` stays 5 and the result
    // is empty.
    std::size_t end = 5;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) != 0) {
        ++end;
    }
    return end > 5 ? name.substr(5, end - 5) : std::string();
}

// Drops the folders and the last 5 characters, so the path must end in ".json":
// "assets/Level2Completed.json" gives "Level2Completed".
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(begin, path.size() - begin - 5);
}

struct Use {
    std::string path;   // object path
    std::string field;  // Type.field
};

// Where in a scene each per-level asset is first named.
class SceneUses {
public:
    explicit SceneUses(const std::set<std::string>& assets) : _assets(assets) {}

    void Objects(const json& objects, const std::string& parent) {
        if (!objects.is_array()) {
            return;
        }
        for (const json& object : objects) {
            if (!object.is_object()) {
                continue;
            }
            std::string name = object.value("name", std::string());
            // A prefab copy without a name of its own goes by the prefab's name in the path.
            if (name.empty() && object.contains("prefab") && object["prefab"].is_string()) {
                name = object["prefab"].get<std::string>();
            }
            const std::string path = parent.empty() ? name : parent + "/" + name;
            if (object.contains("components") && object["components"].is_array()) {
                for (const json& component : object["components"]) {
                    if (component.is_object() && component.contains("fields") &&
                        component["fields"].is_object()) {
                        const std::string type = component.value("type", std::string());
                        for (const auto& [field, value] : component["fields"].items()) {
                            Values(value, {path, type + "." + field});
                        }
                    }
                }
            }
            if (object.contains("children")) {
                Objects(object["children"], path);
            }
        }
    }

    // Keyed by asset name. An object's own components are visited before its children, and that
    // order decides which use is kept.
    std::map<std::string, Use> uses;

private:
    void Values(const json& value, const Use& where) {
        if (value.is_string()) {
            if (_assets.count(value.get<std::string>()) != 0) {
                // emplace leaves an existing entry alone, so later uses in the same scene don't
                // replace the first.
                uses.emplace(value.get<std::string>(), where);
            }
        } else if (value.is_structured()) {
            // Iterating a JSON object yields its values, not its keys. Strings nested at any depth
            // are reported under the component's top-level field.
            for (const json& item : value) {
                Values(item, where);
            }
        }
    }

    // Held by reference: the set must outlive this object.
    const std::set<std::string>& _assets;
};

}  // namespace

std::vector<std::string> CheckLevelAssets(Engine& engine) {
    Resources& resources = engine.Module<Resources>();
    auto read = [&](const std::string& file) {
        std::optional<std::string> text = resources.LoadText(file);
        // An unreadable file gives null and malformed JSON a discarded value; neither is an
        // object, so the is_object() tests below skip both.
        return text ? json::parse(*text, nullptr, false) : json();
    };
    std::set<std::string> perLevel;
    std::vector<std::string> levels;
    for (const std::string& file : resources.ListFiles("assets", ".json")) {
        const std::string name = BaseName(file);
        if (!LevelNumber(name).empty()) {
            perLevel.insert(name);
        }
        const json asset = read(file);
        if (asset.is_object() && asset.value("type", json()) == "LevelList" && asset.contains("fields") &&
            asset["fields"].is_object() && asset["fields"].contains("_levelScenes") &&
            asset["fields"]["_levelScenes"].is_array()) {
            for (const json& scene : asset["fields"]["_levelScenes"]) {
                // Duplicates are dropped because a scene visited twice would find itself as the
                // owner and be reported for sharing with itself.
                if (scene.is_string() &&
                    std::find(levels.begin(), levels.end(), scene.get<std::string>()) == levels.end()) {
                    levels.push_back(scene.get<std::string>());
                }
            }
        }
    }
    std::vector<std::string> problems;
    std::map<std::string, std::string> owner;  // asset -> the first level scene naming it
    for (const std::string& level : levels) {
        const std::string file = "scenes/" + level + ".json";
        if (!resources.Exists(file)) {
            continue;  // reported by the reference check
        }
        const json scene = read(file);
        if (!scene.is_object() || !scene.contains("objects")) {
            continue;
        }
        SceneUses uses(perLevel);
        uses.Objects(scene["objects"], "");
        for (const auto& [asset, where] : uses.uses) {
            // The first scene stays the owner: if a second and a third both name its asset, each
            // is reported against the first.
            auto [first, isNew] = owner.emplace(asset, level);
            if (isNew) {
                continue;
            }
            std::string message = "'" + asset + "' is already " + first->second +
                                  "'s: two levels that share it share their progress; give " + level +
                                  " its own";
            // Swaps the level number and keeps the rest: scene "Level2" naming "Level1Characters"
            // cuts 5 + 1 characters, leaving "Characters", and suggests "Level2Characters". A
            // scene name without a number gets no suggestion.
            if (const std::string number = LevelNumber(level); !number.empty()) {
                message += " (" + std::string("Level") + number +
                           asset.substr(5 + LevelNumber(asset).size()) + ", a copy of " + asset + ")";
            }
            problems.push_back(FormatContentError(file, where.path, where.field, message));
        }
    }
    return problems;
}
