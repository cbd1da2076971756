#include "ContentSchema.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <glm/ext/quaternion_float.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"

namespace {

using nlohmann::json;

const char* KindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Component:
            return "component";
        case TypeKind::Asset:
            return "data asset";
        case TypeKind::Record:
            return "record";
        case TypeKind::Abstract:
            return "abstract";
    }
    return "";
}

// A float as content writes it: whole numbers without a fraction, others rounded to 6 digits.
json Number(float value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e9f) {
        return static_cast<long long>(value);
    }
    std::ostringstream text;
    text.precision(6);
    text << value;
    return json::parse(text.str(), nullptr, false);
}

class Describer {
public:
    explicit Describer(const TypeRegistry& registry) : _registry(registry) {}

    const EnumNames* Enum(const FieldCodecTable& codec) const {
        return codec.enumNames != nullptr ? codec.enumNames() : nullptr;
    }

    const TypeInfo* Record(const FieldCodecTable& codec) const {
        const TypeInfo* info = _registry.Find(codec.type);
        return info != nullptr && info->kind == TypeKind::Record ? info : nullptr;
    }

    // "float", "list of string", "IntReference (record)", "one of A, B"...
    std::string Kind(const FieldCodecTable& codec) const {
        static const std::map<std::type_index, const char*> plain = {
            {typeid(bool), "bool"},
            {typeid(int), "int"},
            {typeid(float), "float"},
            {typeid(std::string), "string"},
            {typeid(glm::vec2), "[x, y]"},
            {typeid(glm::vec3), "[x, y, z]"},
            {typeid(glm::vec4), "[x, y, z, w]"},
            {typeid(Color), "colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])"},
            {typeid(glm::quat), "rotation (Euler angles in degrees [x, y, z])"},
        };
        if (auto it = plain.find(codec.type); it != plain.end()) {
            return it->second;
        }
        if (const EnumNames* names = Enum(codec)) {
            std::string text = std::string(names->typeName) + ": one of";
            for (std::size_t i = 0; i < names->values.size(); ++i) {
                text += (i == 0 ? " " : ", ") + std::string(names->values[i].name);
            }
            return text;
        }
        if (codec.item != nullptr) {
            return "list of " + Kind(*codec.item());
        }
        if (const TypeInfo* record = Record(codec)) {
            return record->name + " (record)";
        }
        return codec.description;
    }

    // The value a field holds, as content would write it, or nothing when it cannot be shown.
    std::optional<json> Value(const FieldCodecTable& codec, const void* field) const {
        const std::type_index type = codec.type;
        if (type == typeid(bool)) {
            return json(*static_cast<const bool*>(field));
        }
        if (type == typeid(int)) {
            return json(*static_cast<const int*>(field));
        }
        if (type == typeid(float)) {
            return Number(*static_cast<const float*>(field));
        }
        if (type == typeid(std::string)) {
            return json(*static_cast<const std::string*>(field));
        }
        if (type == typeid(glm::vec2) || type == typeid(glm::vec3) || type == typeid(glm::vec4)) {
            const std::size_t size = type == typeid(glm::vec2) ? 2 : type == typeid(glm::vec3) ? 3 : 4;
            json list = json::array();
            for (std::size_t i = 0; i < size; ++i) {
                list.push_back(Number(static_cast<const float*>(field)[i]));
            }
            return list;
        }
        if (type == typeid(Color)) {
            const auto& color = *static_cast<const Color*>(field);
            return json::array({Number(color.r), Number(color.g), Number(color.b), Number(color.a)});
        }
        if (type == typeid(glm::quat)) {
            const glm::vec3 euler = glm::degrees(glm::eulerAngles(*static_cast<const glm::quat*>(field)));
            return json::array({Number(euler.x), Number(euler.y), Number(euler.z)});
        }
        if (const EnumNames* names = Enum(codec); names != nullptr && codec.enumValue != nullptr) {
            const std::int64_t value = codec.enumValue(field);
            for (const EnumNames::Value& entry : names->values) {
                if (entry.value == value) {
                    return json(std::string(entry.name));
                }
            }
            return json(value);
        }
        if (codec.item != nullptr) {
            json list = json::array();
            const FieldCodecTable& item = *codec.item();
            for (std::size_t i = 0; i < codec.count(field); ++i) {
                std::optional<json> value = Value(item, codec.at(field, i));
                if (!value) {
                    return std::nullopt;
                }
                list.push_back(std::move(*value));
            }
            return list;
        }
        if (const TypeInfo* record = Record(codec)) {
            json fields = json::object();
            for (const FieldInfo& member : record->fields) {
                if (member.IsProperty() || member.codec == nullptr) {
                    continue;
                }
                if (std::optional<json> value =
                        Value(*member.codec, member.AddressIn(const_cast<void*>(field)))) {
                    fields[member.name] = std::move(*value);
                }
            }
            return fields;
        }
        // References (object paths, assets, prefabs) start empty in a new object, and scene events
        // start without calls.
        const std::string_view description = codec.description;
        if (description == "an object path" || description == "an asset name" ||
            description == "a prefab name") {
            return json(nullptr);
        }
        if (description == "a list of calls") {
            return json::array();
        }
        return std::nullopt;
    }

    json Schema(const FieldCodecTable& codec) {
        const std::type_index type = codec.type;
        json schema;
        auto numbers = [](std::size_t count) {
            return json{
                {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
        };
        if (type == typeid(bool)) {
            schema = {{"type", "boolean"}};
        } else if (type == typeid(int)) {
            schema = {{"type", "integer"}};
        } else if (type == typeid(float)) {
            schema = {{"type", "number"}};
        } else if (type == typeid(std::string)) {
            schema = {{"type", "string"}};
        } else if (type == typeid(glm::vec2)) {
            schema = numbers(2);
        } else if (type == typeid(glm::vec3) || type == typeid(glm::quat)) {
            schema = numbers(3);
        } else if (type == typeid(glm::vec4)) {
            schema = numbers(4);
        } else if (type == typeid(Color)) {
            json list = numbers(4);
            list["minItems"] = 3;
            schema = {
                {"oneOf",
                 {{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}, std::move(list)}}};
        } else if (const EnumNames* names = Enum(codec)) {
            json values = json::array();
            for (const EnumNames::Value& entry : names->values) {
                values.push_back(std::string(entry.name));
            }
            schema = {{"enum", std::move(values)}};
        } else if (codec.item != nullptr) {
            schema = {{"type", "array"}, {"items", Schema(*codec.item())}};
        } else if (const TypeInfo* record = Record(codec)) {
            schema = {{"$ref", "#/$defs/" + Definition(*record)}};
        } else if (std::string_view(codec.description) == "a list of calls") {
            schema = {{"type", "array"}, {"items", {{"$ref", "#/$defs/call"}}}};
        } else if (std::string_view(codec.description) == "an object path" ||
                   std::string_view(codec.description) == "an asset name" ||
                   std::string_view(codec.description) == "a prefab name") {
            schema = {{"type", {"string", "null"}}};
        }
        if (!schema.contains("$ref")) {
            schema["description"] = codec.description;
        }
        return schema;
    }

    // The definition of a type's fields, made once; returns its key under $defs.
    std::string Definition(const TypeInfo& type) {
        const std::string key = "type." + type.name;
        if (_definitions.contains(key) || _building.count(key) != 0) {
            return key;
        }
        _building.insert(key);
        json properties = json::object();
        for (const FieldInfo& field : type.fields) {
            properties[field.name] = field.codec != nullptr ? Schema(*field.codec) : json::object();
        }
        _definitions[key] = {{"type", "object"},
                             {"description", type.name + " (" + KindName(type.kind) + ")"},
                             {"properties", std::move(properties)},
                             {"additionalProperties", false}};
        _building.erase(key);
        return key;
    }

    json TakeDefinitions() { return std::move(_definitions); }

private:
    const TypeRegistry& _registry;
    json _definitions = json::object();
    std::set<std::string> _building;
};

// Scene files, prefab files and the object, component and call forms they share.
json ObjectForms(const json& componentTypes) {
    const json vec3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    json defs;
    defs["object"] = {{"type", "object"},
                      {"description", "a scene object, or a copy of a prefab (\"prefab\")"},
                      {"properties",
                       {{"name", {{"type", "string"}}},
                        {"prefab", {{"type", "string"}, {"description", "a prefab name"}}},
                        {"active", {{"type", "boolean"}}},
                        {"tag", {{"type", "string"}}},
                        {"layer", {{"type", "integer"}}},
                        {"position", vec3},
                        {"rotation", vec3},
                        {"scale", vec3},
                        {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
                        {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
                      {"additionalProperties", false}};
    defs["component"] = {{"type", "object"},
                         {"required", {"type"}},
                         {"properties",
                          {{"type", {{"enum", componentTypes}}},
                           {"enabled", {{"type", "boolean"}}},
                           {"fields", {{"type", "object"}}}}},
                         {"additionalProperties", false}};
    defs["call"] = {
        {"type", "object"},
        {"description",
         "a call of a scene event: a target (object path, component type, or asset) and a method"},
        {"required", {"method"}},
        {"properties",
         {{"object", {{"type", "string"}}},
          {"component", {{"type", "string"}}},
          {"asset", {{"type", "string"}}},
          {"method", {{"type", "string"}}},
          {"argument", json::object()},
          {"eventArgument", {{"type", "boolean"}}}}},
        {"additionalProperties", false}};
    defs["sceneFile"] = {
        {"type", "object"},
        {"required", {"objects"}},
        {"properties", {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
        {"additionalProperties", false}};
    defs["prefabFile"] = {{"type", "object"},
                          {"required", {"root"}},
                          {"properties", {{"root", {{"$ref", "#/$defs/object"}}}}},
                          {"additionalProperties", false}};
    return defs;
}

// "if this type, then these fields" for every type of a kind.
json FieldsByType(Describer& describer, const TypeRegistry& registry, TypeKind kind) {
    json cases = json::array();
    for (const TypeInfo& type : registry.types()) {
        if (type.kind == kind) {
            cases.push_back(
                {{"if", {{"properties", {{"type", {{"const", type.name}}}}}}},
                 {"then",
                  {{"properties", {{"fields", {{"$ref", "#/$defs/" + describer.Definition(type)}}}}}}}});
        }
    }
    return cases;
}

}  // namespace

std::string DescribeType(Engine& engine, const TypeInfo& type) {
    Describer describer(engine.Module<TypeRegistry>());
    // A new instance gives the defaults: a component on no object, or an asset of the database.
    std::unique_ptr<Component> component = type.createComponent != nullptr ? type.createComponent() : nullptr;
    Asset* asset = component == nullptr && type.createAsset != nullptr
                       ? type.createAsset(engine.Module<AssetDatabase>(), "Described " + type.name)
                       : nullptr;
    Object* instance = component != nullptr ? static_cast<Object*>(component.get()) : asset;

    std::string text = type.name + " (" + KindName(type.kind) + ")\n";
    if (type.fields.empty()) {
        text += "  no fields\n";
    }
    for (const FieldInfo& field : type.fields) {
        std::string value = "-";
        if (instance != nullptr && !field.IsProperty() && field.codec != nullptr) {
            if (std::optional<json> read = describer.Value(*field.codec, field.AddressIn(instance))) {
                value = read->dump();
            }
        }
        text += "  " + field.name + ": " + (field.codec != nullptr ? describer.Kind(*field.codec) : "?") +
                (field.IsProperty() ? " (read through a function)" : "") + " = " + value + "\n";
    }
    if (!type.methods.empty()) {
        text += "  methods scene events may call:";
        for (std::size_t i = 0; i < type.methods.size(); ++i) {
            text += (i == 0 ? " " : ", ") + type.methods[i].name;
        }
        text += "\n";
    }
    return text;
}

json ContentSchema(Engine& engine) {
    const TypeRegistry& registry = engine.Module<TypeRegistry>();
    Describer describer(registry);
    json componentTypes = json::array();
    json assetTypes = json::array();
    for (const TypeInfo& type : registry.types()) {
        if (type.kind == TypeKind::Component) {
            componentTypes.push_back(type.name);
        } else if (type.kind == TypeKind::Asset) {
            assetTypes.push_back(type.name);
        }
    }
    json defs = ObjectForms(componentTypes);
    defs["component"]["allOf"] = FieldsByType(describer, registry, TypeKind::Component);
    defs["assetFile"] = {{"type", "object"},
                         {"required", {"type"}},
                         {"properties", {{"type", {{"enum", assetTypes}}}, {"fields", {{"type", "object"}}}}},
                         {"additionalProperties", false},
                         {"allOf", FieldsByType(describer, registry, TypeKind::Asset)}};
    json definitions = describer.TakeDefinitions();
    for (auto& [key, definition] : definitions.items()) {
        defs[key] = std::move(definition);
    }
    return {
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"title", "Pactum content files"},
        {"description",
         "Data assets (assets/**/*.json), scenes (scenes/*.json) and prefabs (prefabs/*.json). Written by "
         "pactum-check --schema from the registered types; do not edit by hand."},
        {"oneOf",
         {{{"$ref", "#/$defs/assetFile"}},
          {{"$ref", "#/$defs/sceneFile"}},
          {{"$ref", "#/$defs/prefabFile"}}}},
        {"$defs", std::move(defs)}};
}
