// Every type the game registers reads each of its value fields from content into the member its
// description names: a sample value of the field's kind goes in through the field's codec and comes
// back out of that same member. A description that reaches the wrong member (a base or mixin at
// the wrong offset, a record's base) or a codec that writes the wrong place fails here.

#include <cmath>
#include <optional>
#include <string>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// A value of the field's kind that differs from most defaults, or nothing for kinds that name
// other objects (references, assets, prefabs, calls: their own tests cover them).
std::optional<json> Sample(const TypeRegistry& registry, const FieldCodecTable& codec, int depth = 0) {
    const std::type_index type = codec.type;
    if (type == typeid(bool)) {
        return json(true);
    }
    if (type == typeid(int)) {
        return json(7);
    }
    if (type == typeid(float)) {
        return json(2.5);
    }
    if (type == typeid(std::string)) {
        return json("sample");
    }
    if (type == typeid(glm::vec2)) {
        return json::array({1.5, -2.0});
    }
    if (type == typeid(glm::vec3) || type == typeid(glm::quat)) {
        return json::array({10.0, 20.0, 30.0});
    }
    if (type == typeid(glm::vec4) || type == typeid(Color)) {
        return json::array({0.25, 0.5, 0.75, 1.0});
    }
    if (codec.enumNames != nullptr) {
        return json(std::string(codec.enumNames()->values.back().name));
    }
    if (codec.item != nullptr) {
        std::optional<json> item = Sample(registry, *codec.item(), depth + 1);
        return item ? std::optional<json>(json::array({*item})) : std::nullopt;
    }
    const TypeInfo* record = registry.Find(type);
    if (record != nullptr && record->kind == TypeKind::Record && depth < 3) {
        json fields = json::object();
        for (const FieldInfo& field : record->fields) {
            if (std::optional<json> value = Sample(registry, *field.codec, depth + 1)) {
                fields[field.name] = *value;
            }
        }
        return fields;
    }
    return std::nullopt;
}

// The value a field holds, written as content writes it, as far as `sample` reaches into it.
json Written(const TypeRegistry& registry, const FieldCodecTable& codec, const void* field,
             const json& sample) {
    const std::type_index type = codec.type;
    const auto* floats = static_cast<const float*>(field);
    if (type == typeid(bool)) {
        return *static_cast<const bool*>(field);
    }
    if (type == typeid(int)) {
        return *static_cast<const int*>(field);
    }
    if (type == typeid(float)) {
        return floats[0];
    }
    if (type == typeid(std::string)) {
        return *static_cast<const std::string*>(field);
    }
    if (type == typeid(glm::vec2)) {
        return json::array({floats[0], floats[1]});
    }
    if (type == typeid(glm::vec3)) {
        return json::array({floats[0], floats[1], floats[2]});
    }
    if (type == typeid(glm::quat)) {
        const glm::quat q = *static_cast<const glm::quat*>(field);
        const glm::quat expected = Transform::EulerToQuaternion({10.0f, 20.0f, 30.0f});
        // The rotation the sample means, or the one held (as a marker that it differs).
        return std::abs(glm::dot(q, expected)) > 0.9999f ? json::array({10.0, 20.0, 30.0})
                                                         : json::array({q.x, q.y, q.z, q.w});
    }
    if (type == typeid(glm::vec4) || type == typeid(Color)) {
        return json::array({floats[0], floats[1], floats[2], floats[3]});
    }
    if (codec.enumNames != nullptr) {
        for (const EnumNames::Value& entry : codec.enumNames()->values) {
            if (entry.value == codec.enumValue(field)) {
                return std::string(entry.name);
            }
        }
        return codec.enumValue(field);
    }
    if (codec.item != nullptr) {
        json list = json::array();
        for (std::size_t i = 0; i < codec.count(field); ++i) {
            list.push_back(Written(registry, *codec.item(), codec.at(field, i),
                                   i < sample.size() ? sample[i] : json::object()));
        }
        return list;
    }
    const TypeInfo* record = registry.Find(type);
    json fields = json::object();
    for (const FieldInfo& member : record->fields) {
        if (!member.IsProperty() && sample.contains(member.name)) {
            fields[member.name] = Written(registry, *member.codec, member.AddressIn(const_cast<void*>(field)),
                                          sample[member.name]);
        }
    }
    return fields;
}

TEST(RegisteredTypes, EveryValueFieldReadsASampleIntoItsOwnMember) {
    TestEngine engine;
    TypeRegistry& registry = engine.Module<TypeRegistry>();
    registry.Use(&RegisterGameTypes);
    // Components sit on an inactive object, so no component wakes while its fields are written.
    GameObject& holder = engine.Create("Holder");
    holder.SetActive(false);
    int checked = 0;
    for (const TypeInfo& type : registry.types()) {
        Object* owner = nullptr;
        if (type.kind == TypeKind::Component) {
            owner = &holder.AddComponent(type.createComponent());
        } else if (type.kind == TypeKind::Asset) {
            owner = type.createAsset(engine.Module<AssetDatabase>(), type.name + " sample");
        }
        if (owner == nullptr) {
            continue;  // records are read through the fields that hold them
        }
        for (const FieldInfo& field : type.fields) {
            std::optional<json> sample = field.IsProperty() ? std::nullopt : Sample(registry, *field.codec);
            if (!sample) {
                continue;
            }
            SCOPED_TRACE(type.name + "." + field.name + " = " + sample->dump());
            FieldReader reader(engine, "sample.json");
            reader.SetScope(&engine.scene());
            EXPECT_TRUE(reader.ReadField(*owner, field, *sample));
            EXPECT_EQ(reader.errorCount(), 0u);
            EXPECT_EQ(Written(registry, *field.codec, field.AddressIn(owner), *sample), *sample);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);  // the game's types have well over a hundred value fields
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
}

}  // namespace
