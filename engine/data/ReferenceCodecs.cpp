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

// Object paths, asset names and prefab names: the codecs of Handle<T>, asset pointers and Prefab*.

using nlohmann::json;

namespace codec_detail {

namespace {

// The text of a reference (an object path or a name): null when the value is null (the reference
// stays unset) or not a string (reported, `ok` false).
const std::string* ReferenceText(const json& value, FieldReader& reader, const char* expected, bool& ok) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string()) {
        reader.WrongType(value, expected);
        ok = false;
        return nullptr;
    }
    return &value.get_ref<const std::string&>();
}

}  // namespace

Object* ReadReference(const json& value, FieldReader& reader, bool (*isInstance)(const Object&),
                      std::type_index type, bool& ok) {
    const std::string* text = ReferenceText(value, reader, "an object path", ok);
    if (text == nullptr) {
        return nullptr;
    }
    const std::string& path = *text;
    GameObject* object = reader.scope() != nullptr ? reader.scope()->Find(path) : nullptr;
    if (object == nullptr) {
        reader.Error("no object at path '" + path + "' in this file");
        ok = false;
        return nullptr;
    }
    Object* found = nullptr;
    if (type == std::type_index(typeid(GameObject))) {
        found = object;
    } else {
        for (const auto& component : object->components()) {  // the transform first
            if (isInstance(*component)) {
                found = component.get();
                break;
            }
        }
    }
    if (found == nullptr) {
        const TypeInfo* info = reader.registry().Find(type);
        reader.Error("the object '" + path + "' has no " + (info != nullptr ? info->name : "such") +
                     " component");
        ok = false;
    }
    return found;
}

Object* ReadAsset(const json& value, FieldReader& reader, bool (*isInstance)(const Object&),
                  std::type_index type, bool& ok) {
    const std::string* text = ReferenceText(value, reader, "an asset name", ok);
    if (text == nullptr) {
        return nullptr;
    }
    const std::string& name = *text;
    Asset* asset = reader.engine().Module<AssetDatabase>().Find<Asset>(name);
    if (asset == nullptr) {
        reader.Error("no asset named '" + name + "'" +
                     AssetHint(reader.engine().Module<AssetDatabase>(), name));
        ok = false;
        return nullptr;
    }
    if (!isInstance(*asset)) {
        const TypeInfo* expected = reader.registry().Find(type);
        const TypeInfo* actual = reader.registry().TypeOf(*asset);
        reader.Error("the asset '" + name + "' is " +
                     (actual != nullptr ? "a " + actual->name : "of another type") + ", not a " +
                     (expected != nullptr ? expected->name : "matching type"));
        ok = false;
        return nullptr;
    }
    return asset;
}

Prefab* ReadPrefab(const json& value, FieldReader& reader, bool& ok) {
    const std::string* text = ReferenceText(value, reader, "a prefab name", ok);
    if (text == nullptr) {
        return nullptr;
    }
    const std::string& name = *text;
    Prefab* prefab = reader.engine().Module<PrefabLibrary>().Load(name);
    if (prefab == nullptr) {
        reader.Error("no prefab named '" + name + "' (prefabs/" + name + ".json)" +
                     FileNameHint(reader.engine().Module<Resources>(), "prefabs", ".json", name));
        ok = false;
    }
    return prefab;
}

}  // namespace codec_detail
