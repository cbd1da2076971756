#include "engine/data/FieldReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

std::string FormatContentError(std::string_view file, std::string_view objectPath, std::string_view field,
                               std::string_view message) {
    std::string line;
    for (std::string_view part : {file, objectPath, field}) {
        if (!part.empty()) {
            line.append(part);
            line.append(": ");
        }
    }
    line.append(message);
    return line;
}

std::string DescribeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the string " + value.dump();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

FieldReader::FieldReader(Engine& engine, std::string file)
    : _engine(engine), _registry(engine.Module<TypeRegistry>()), _file(std::move(file)) {}

void FieldReader::Error(std::string_view message) {
    ++_errors;
    Log::Error("Data: " + FormatContentError(_file, _objectPath, _field, message));
}

void FieldReader::WrongType(const json& value, std::string_view expected) {
    Error("expects " + std::string(expected) + ", not " + DescribeJson(value));
}

void FieldReader::ReadFields(Object& target, const TypeInfo& type, const json& fields) {
    if (!fields.is_object()) {
        SetField("fields");
        WrongType(fields, "an object of field values");
        SetField({});
        return;
    }
    ReadEach(static_cast<Object*>(&target), type, fields, type.name);
    SetField({});
}

bool FieldReader::ReadField(Object& target, const FieldInfo& field, const json& value) {
    return ReadAt(static_cast<Object*>(&target), field, value);
}

bool FieldReader::ReadRecordFields(void* record, const TypeInfo& type, const json& fields) {
    const std::string label = _field;
    const bool ok = ReadEach(record, type, fields, label);
    SetField(label);
    return ok;
}

bool FieldReader::ReadEach(void* owner, const TypeInfo& type, const json& fields, const std::string& prefix) {
    bool ok = true;
    for (const auto& [name, value] : fields.items()) {
        SetField(prefix + "." + name);
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            Error("unknown field of " + type.name);
            ok = false;
            continue;
        }
        ok = ReadAt(owner, *field, value) && ok;
    }
    return ok;
}

bool FieldReader::ReadAt(void* owner, const FieldInfo& field, const json& value) {
    const FieldInfo* previous = _currentField;
    _currentField = &field;
    const bool ok = field.readProperty != nullptr
                        ? field.readProperty(owner, field, value, *this)
                        : field.type->read(field.address(owner, field), value, *this);
    _currentField = previous;
    return ok;
}

bool RecordCodec::Read(void* field, const json& value, FieldReader& reader) {
    const FieldInfo* info = reader.currentField();
    const TypeInfo* record = info != nullptr ? info->record : nullptr;
    if (record == nullptr) {
        reader.Error(
            "the record type of this field is not registered (register it before the types holding it)");
        return false;
    }
    if (!value.is_object()) {
        reader.WrongType(value, "an object of " + record->name + " fields");
        return false;
    }
    return reader.ReadRecordFields(field, *record, value);
}

void RecordCodec::RemapIn(void* field, const FieldInfo& info, const ObjectRemap& remap) {
    if (info.record == nullptr) {
        return;
    }
    for (const FieldInfo& part : info.record->fields) {
        part.Remap(field, remap);
    }
}

// ---- the non-template parts of the generic codecs ----

namespace field_detail {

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

bool ReadEnum(const json& value, FieldReader& reader, std::int64_t& out) {
    const FieldInfo* field = reader.currentField();
    const EnumInfo* info = field != nullptr ? field->enumInfo : nullptr;
    if (info == nullptr) {
        reader.Error("the enum of this field is not registered");
        return false;
    }
    if (!value.is_string()) {
        reader.WrongType(value, "the name of a " + info->name);
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [name, number] : info->values) {
        if (name == text) {
            out = number;
            return true;
        }
    }
    std::string known;
    for (const auto& entry : info->values) {
        known += (known.empty() ? "" : ", ") + entry.first;
    }
    reader.Error("'" + text + "' is not a " + info->name + " (one of " + known + ")");
    return false;
}

Object* ReadReference(const json& value, FieldReader& reader, Object* (*pick)(GameObject&),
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
    Object* found = pick(*object);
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
        reader.Error("no asset named '" + name + "'");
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
        reader.Error("no prefab named '" + name + "' (prefabs/" + name + ".json)");
        ok = false;
    }
    return prefab;
}

bool ReadList(const json& value, FieldReader& reader, void* list, void* (*resize)(void*, std::size_t),
              std::size_t elementSize, const FieldType& element) {
    if (!value.is_array()) {
        const FieldInfo* field = reader.currentField();
        if (field != nullptr && field->record != nullptr && element.read == &RecordCodec::Read) {
            reader.WrongType(value, "a list of " + field->record->name + " objects");
        } else {
            reader.WrongType(value, std::string("a list of ") + element.description);
        }
        return false;
    }
    auto* data = static_cast<unsigned char*>(resize(list, value.size()));
    const std::string label = reader.field();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        reader.SetField(label + "[" + std::to_string(i) + "]");
        ok = element.read(data + i * elementSize, value[i], reader) && ok;
    }
    reader.SetField(label);
    return ok;
}

namespace {

bool ReadConstant(const json& value, ArgKind kind, MethodArg& out) {
    switch (kind) {
        case ArgKind::Bool:
            if (value.is_boolean()) {
                out = value.get<bool>();
                return true;
            }
            return false;
        case ArgKind::Int:
            if (value.is_number_integer()) {
                out = value.get<int>();
                return true;
            }
            return false;
        case ArgKind::Float:
            if (value.is_number()) {
                out = value.get<float>();
                return true;
            }
            return false;
        case ArgKind::String:
            if (value.is_string()) {
                out = value.get<std::string>();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// One call: {"object": path, "component": type, "method": name} or {"asset": name, "method": name},
// with "argument": constant or "eventArgument": true.
bool ReadCall(const json& entry, FieldReader& reader, ArgKind eventArgument, ResolvedCall& call) {
    if (!entry.is_object()) {
        reader.WrongType(entry, "a call {\"object\" or \"asset\", \"method\", ...}");
        return false;
    }
    for (const auto& [key, ignored] : entry.items()) {
        if (key != "object" && key != "component" && key != "asset" && key != "method" && key != "argument" &&
            key != "eventArgument") {
            reader.Error("unknown key '" + key + "' in a call");
            return false;
        }
    }
    const auto method = entry.find("method");
    if (method == entry.end() || !method->is_string()) {
        reader.Error("a call needs a \"method\" name");
        return false;
    }
    const auto& methodName = method->get_ref<const std::string&>();
    TypeRegistry& registry = reader.registry();
    Object* target = nullptr;
    const TypeInfo* type = nullptr;
    std::string where;
    if (const auto asset = entry.find("asset"); asset != entry.end()) {
        bool ok = true;
        target = ReadAsset(
            *asset, reader, [](const Object&) { return true; }, typeid(void), ok);
        if (!ok || target == nullptr) {
            if (ok) {
                reader.Error("a call needs a target asset");
            }
            return false;
        }
        type = registry.TypeOf(*target);
        where = asset->get<std::string>();
    } else if (const auto object = entry.find("object"); object != entry.end()) {
        bool ok = true;
        Object* found = ReadReference(
            *object, reader, [](GameObject& o) -> Object* { return &o; }, typeid(GameObject), ok);
        if (!ok || found == nullptr) {
            if (ok) {
                reader.Error("a call needs a target object");
            }
            return false;
        }
        auto& gameObject = static_cast<GameObject&>(*found);
        where = object->get<std::string>();
        if (const auto component = entry.find("component"); component != entry.end()) {
            if (!component->is_string()) {
                reader.WrongType(*component, "a component type name");
                return false;
            }
            const auto& typeName = component->get_ref<const std::string&>();
            type = registry.Find(typeName);
            if (type == nullptr) {
                reader.Error("unknown component type '" + typeName + "'");
                return false;
            }
            for (const auto& candidate : gameObject.components()) {
                if (type->isInstance(*candidate)) {
                    target = candidate.get();
                    break;
                }
            }
            if (target == nullptr) {
                reader.Error("the object '" + where + "' has no " + typeName + " component");
                return false;
            }
            where += "." + typeName;
        } else {
            target = &gameObject;
            type = registry.Find(typeid(GameObject));
        }
    } else {
        reader.Error("a call needs an \"object\" or an \"asset\" target");
        return false;
    }
    const MethodInfo* info = type != nullptr ? type->FindMethod(methodName) : nullptr;
    if (info == nullptr) {
        reader.Error("no method '" + methodName + "' on " + (type != nullptr ? type->name : where) +
                     " that scene events may call");
        return false;
    }
    call.target = Handle<Object>(target);
    call.method = info;
    call.description = where + "." + methodName;
    const auto argument = entry.find("argument");
    const auto fromEvent = entry.find("eventArgument");
    const bool useEvent = fromEvent != entry.end() && fromEvent->is_boolean() && fromEvent->get<bool>();
    if (info->argument == ArgKind::None) {
        if (argument != entry.end() || useEvent) {
            reader.Error("the method '" + methodName + "' takes no argument");
            return false;
        }
        return true;
    }
    if (useEvent) {
        if (argument != entry.end()) {
            reader.Error("a call takes either \"argument\" or \"eventArgument\", not both");
            return false;
        }
        if (eventArgument != info->argument) {
            reader.Error(std::string("the method '") + methodName + "' takes " + ToString(info->argument) +
                         " but the event passes " + ToString(eventArgument));
            return false;
        }
        call.eventArgument = true;
        return true;
    }
    if (argument == entry.end()) {
        reader.Error(std::string("the method '") + methodName + "' takes " + ToString(info->argument) +
                     ": give \"argument\" or \"eventArgument\": true");
        return false;
    }
    if (!ReadConstant(*argument, info->argument, call.constant)) {
        reader.WrongType(*argument, ToString(info->argument));
        return false;
    }
    return true;
}

}  // namespace

bool ReadCalls(const json& value, FieldReader& reader, ArgKind eventArgument,
               std::vector<ResolvedCall>& calls) {
    if (!value.is_array()) {
        reader.WrongType(value, "a list of calls");
        return false;
    }
    const std::string label = reader.field();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        reader.SetField(label + "[" + std::to_string(i) + "]");
        ResolvedCall call;
        if (ReadCall(value[i], reader, eventArgument, call)) {
            calls.push_back(std::move(call));
        } else {
            ok = false;
        }
    }
    reader.SetField(label);
    return ok;
}

}  // namespace field_detail
