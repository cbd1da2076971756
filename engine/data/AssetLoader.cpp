/*
 * Loads asset files in two passes, so that a field may name an asset from a file that comes later
 * in the list. The first pass checks each file's outline, creates the asset and keeps its
 * document; the second reads the fields into the assets. Enabling waits until both are done, so
 * enable steps see loaded values. A faulty file is counted and passed over, and the rest still
 * load.
 */
#include "engine/data/AssetLoader.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldReader.h"
#include "engine/data/NameHints.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

namespace {

struct LoadedAsset {
    std::string file;
    std::string name;
    json document;
    Handle<Object> asset;
    const TypeInfo* type = nullptr;
};

// "assets/items/Sword.json" gives "Sword". A dot before the last slash belongs to a folder, so
// "v1.2/Sword" also gives "Sword" and is not cut at the dot.
std::string StemOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    return path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

std::size_t AssetLoader::LoadAll(Engine& engine, bool enable) {
    Resources& resources = engine.Module<Resources>();
    AssetDatabase& database = engine.Module<AssetDatabase>();
    const TypeRegistry& registry = engine.Module<TypeRegistry>();
    std::size_t errors = 0;
    std::vector<LoadedAsset> loaded;

    // Pass 1: create every asset.
    for (const std::string& file : resources.ListFiles("assets", ".json")) {
        LoadedAsset entry{file, StemOf(file), {}, {}, nullptr};
        FieldReader reader(engine, file);
        reader.SetObjectPath(entry.name);
        std::optional<json> document = resources.LoadJson(file);
        if (!document) {
            ++errors;
            continue;
        }
        const auto type = document->is_object() ? document->find("type") : document->end();
        // The order of the tests matters: the iterator may be dereferenced only once it is known
        // not to be the end.
        if (!document->is_object() || type == document->end() || !type->is_string()) {
            reader.SetField("type");
            reader.Error("an asset file holds {\"type\": \"TypeName\", \"fields\": {...}}");
            ++errors;
            continue;
        }
        const auto& typeName = type->get_ref<const std::string&>();
        entry.type = registry.Find(typeName);
        if (entry.type == nullptr || entry.type->createAsset == nullptr) {
            reader.SetField("type");
            reader.Error(entry.type == nullptr ? "unknown asset type '" + typeName + "'" +
                                                     TypeHint(registry, typeName, TypeKind::Asset)
                                               : "'" + typeName + "' is not an asset type");
            ++errors;
            continue;
        }
        // Find<Asset> matches every asset type, and the name leaves out the folder, so
        // "assets/a/Key.json" and "assets/b/Key.json" clash. The one listed first is kept.
        if (database.Find<Asset>(entry.name) != nullptr) {
            reader.Error("another asset is already named '" + entry.name + "'");
            ++errors;
            continue;
        }
        // An unknown key adds to the count but does not stop the asset from being created.
        for (const auto& [key, value] : document->items()) {
            if (key != "type" && key != "fields") {
                reader.SetField(key);
                reader.Error("unknown key of an asset file");
                ++errors;
            }
        }
        entry.asset = Handle<Object>(entry.type->createAsset(database, entry.name));
        // typeName refers into this document, so the move has to come after its last use.
        entry.document = std::move(*document);
        loaded.push_back(std::move(entry));
    }

    // Pass 2: read the fields, now that every asset can be named.
    for (LoadedAsset& entry : loaded) {
        const auto fields = entry.document.find("fields");
        Object* asset = entry.asset.Get();
        // A file without "fields" is valid and leaves the asset with its defaults.
        if (fields == entry.document.end() || asset == nullptr) {
            continue;
        }
        FieldReader reader(engine, entry.file);
        reader.SetObjectPath(entry.name);
        reader.ReadFields(*asset, *entry.type, *fields);
        errors += reader.errorCount();
    }
    if (enable) {
        database.EnableAll();
    }
    return errors;
}
