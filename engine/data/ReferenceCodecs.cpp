/*
 * Turns the text of a reference in JSON into a pointer to a live object, asset or prefab.
 * ReadReference and ReadPrefab first pass the value through ReferenceText, then look the text up
 * in the reader's scope, the asset database or the prefab library. A JSON null succeeds and stores
 * a null pointer. Each failure is reported through the reader and returns false with the caller's
 * pointer unchanged.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/NameHints.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

// Object paths, asset names and prefab names: the reading side of Handle<T>, asset pointers and
// Prefab*.

using nlohmann::json;

namespace codec_detail {

namespace {

// The text of a reference (an object path or a name) in `text`: null when the value is null (the
// reference is left unset); false, reported, when it is not a string.
bool ReferenceText(const json& value, FieldReader& reader, const char* expected, const std::string*& text) {
    if (!value.is_null() && !value.is_string()) {
        reader.WrongType(value, expected);
        return false;
    }
    // Points into the JSON value instead of copying, so the text is usable only while that value
    // lives.
    text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
    return true;
}

// The name the registry gives `type`, or `otherwise`.
std::string NameOf(const TypeRegistry& registry, std::type_index type, const char* otherwise) {
    const TypeInfo* info = registry.Find(type);
    return info != nullptr ? info->name : otherwise;
}

// A reader without a scope gives the same error as a path that is not found.
Object* FindObject(const std::string& path, FieldReader& reader, std::type_index type,
                   bool (*isInstance)(const Object&)) {
    GameObject* object = reader.scope() != nullptr ? reader.scope()->Find(path) : nullptr;
    if (object == nullptr) {
        reader.Error("no object at path '" + path + "' in this file");
        return nullptr;
    }
    // The object itself is wanted here. isInstance is only asked about components, so this case
    // has to be settled before the search.
    if (type == std::type_index(typeid(GameObject))) {
        return object;
    }
    // The first component that passes isInstance wins; with two that match, the reference gets the
    // earlier one in the list.
    for (const auto& component : object->components()) {  // the transform first
        if (isInstance(*component)) {
            return component.get();
        }
    }
    reader.Error("the object '" + path + "' has no " + NameOf(reader.registry(), type, "such") +
                 " component");
    return nullptr;
}

Object* FindAsset(const std::string& name, FieldReader& reader, std::type_index type,
                  bool (*isInstance)(const Object&)) {
    auto& assets = reader.engine().Module<AssetDatabase>();
    // Looked up as a plain Asset, so that a name of the wrong type gets its own error instead of
    // "no asset named".
    Asset* asset = assets.Find<Asset>(name);
    if (asset == nullptr) {
        reader.Error("no asset named '" + name + "'" + AssetHint(assets, name));
        return nullptr;
    }
    if (!isInstance(*asset)) {
        const TypeInfo* actual = reader.registry().TypeOf(*asset);
        reader.Error("the asset '" + name + "' is " +
                     (actual != nullptr ? "a " + actual->name : "of another type") + ", not a " +
                     NameOf(reader.registry(), type, "matching type"));
        return nullptr;
    }
    return asset;
}

}  // namespace

bool ReadReference(const json& value, FieldReader& reader, bool asset, std::type_index type,
                   bool (*isInstance)(const Object&), Object*& found) {
    const std::string* text = nullptr;
    if (!ReferenceText(value, reader, asset ? "an asset name" : "an object path", text)) {
        return false;
    }
    Object* named = nullptr;
    if (text != nullptr) {
        named =
            asset ? FindAsset(*text, reader, type, isInstance) : FindObject(*text, reader, type, isInstance);
        // Null here means a failed lookup that is already reported; a null reference skipped the
        // lookup and goes on to store null.
        if (named == nullptr) {
            return false;
        }
    }
    found = named;
    return true;
}

bool ReadPrefab(const json& value, FieldReader& reader, Prefab*& found) {
    const std::string* name = nullptr;
    if (!ReferenceText(value, reader, "a prefab name", name)) {
        return false;
    }
    Prefab* prefab = name != nullptr ? reader.engine().Module<PrefabLibrary>().Load(*name) : nullptr;
    // A null prefab alone is ambiguous: it also stands for an unset reference, so the name decides
    // whether it is an error.
    if (name != nullptr && prefab == nullptr) {
        reader.Error("no prefab named '" + *name + "' (prefabs/" + *name + ".json)" +
                     FileNameHint(reader.engine().Module<Resources>(), "prefabs", ".json", *name));
        return false;
    }
    found = prefab;
    return true;
}

}  // namespace codec_detail
