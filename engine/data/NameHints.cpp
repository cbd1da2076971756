/*
 * Builds the hints for misspelt names. Each function gathers the names that would have been valid
 * in that place, from the registry, one type, the asset database or a content folder, and leaves
 * the choice of the closest to DidYouMean. The lists are built afresh on each call.
 */
#include "engine/data/NameHints.h"

#include <vector>

#include "engine/core/ClosestName.h"
#include "engine/data/Asset.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

std::string TypeHint(const TypeRegistry& registry, std::string_view name, TypeKind kind) {
    std::vector<std::string> names;
    for (const TypeInfo& type : registry.types()) {
        // Only types of the wanted kind compete, so a closer name of another kind is not
        // suggested.
        if (type.kind == kind) {
            names.push_back(type.name);
        }
    }
    return DidYouMean(name, names);
}

std::string FieldHint(const TypeInfo& type, std::string_view name) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.fields) {
        names.push_back(field.name);
    }
    return DidYouMean(name, names);
}

std::string MethodHint(const TypeInfo& type, std::string_view name) {
    std::vector<std::string> names;
    for (const MethodInfo& method : type.methods) {
        names.push_back(method.name);
    }
    return DidYouMean(name, names);
}

std::string AssetHint(const AssetDatabase& database, std::string_view name) {
    std::vector<std::string> names;
    for (const auto& asset : database.assets()) {
        names.push_back(asset->Name());
    }
    return DidYouMean(name, names);
}

std::string FileNameHint(const Resources& resources, std::string_view folder, std::string_view extension,
                         std::string_view name) {
    std::vector<std::string> names;
    for (const std::string& file : resources.ListFiles(folder, extension)) {
        // Cuts the folder, its slash and the extension: "prefabs/door.json" has 17 characters, so
        // 4 are taken from position 8, giving "door".
        names.push_back(file.substr(folder.size() + 1, file.size() - folder.size() - 1 - extension.size()));
    }
    return DidYouMean(name, names);
}
