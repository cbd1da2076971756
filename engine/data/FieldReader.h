#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class Engine;
class Object;
class Scene;
struct FieldInfo;
struct TypeInfo;
class TypeRegistry;

// "file: object path: field: message", leaving out the parts that are empty. Every content error
// of the data layer is written this way, behind the "Data: " prefix of the log.
std::string FormatContentError(std::string_view file, std::string_view objectPath, std::string_view field,
                               std::string_view message);

// Reads the fields of objects of one content file and reports what it cannot read with the file,
// the object path and the field. A refused value leaves the field at its default; reading goes on.
//
// `scope` is the scene (or prefab template) whose objects the file's object paths name.
class FieldReader {
public:
    FieldReader(Engine& engine, std::string file);

    Engine& engine() const { return _engine; }
    TypeRegistry& registry() const { return _registry; }
    const std::string& file() const { return _file; }
    Scene* scope() const { return _scope; }
    void SetScope(Scene* scope) { _scope = scope; }

    void SetObjectPath(std::string path) { _objectPath = std::move(path); }
    const std::string& objectPath() const { return _objectPath; }
    // The field being read, as shown in messages ("Mover._speed", "Mover._targets[2]").
    void SetField(std::string field) { _field = std::move(field); }
    const std::string& field() const { return _field; }

    // Reads {"_speed": 2.5, ...} into `target`, a `type` (or a subclass of it).
    void ReadFields(Object& target, const TypeInfo& type, const nlohmann::json& fields);
    // Reads one value into one field.
    bool ReadField(Object& target, const FieldInfo& field, const nlohmann::json& value);
    // Reads the JSON object `fields` into `owner` (as FieldInfo takes it; the record codec passes a
    // record), labelling each field "<prefix>.<name>" and leaving the label at `prefix`. False when
    // anything was refused.
    bool ReadEach(void* owner, const TypeInfo& type, const nlohmann::json& fields, std::string prefix);

    void Error(std::string_view message);
    // "expects a number, not the string "fast""
    void WrongType(const nlohmann::json& value, std::string_view expected);
    // Counts an error that was already logged elsewhere (a JSON syntax error).
    void CountError() { ++_errors; }
    std::size_t errorCount() const { return _errors; }

private:
    Engine& _engine;
    TypeRegistry& _registry;
    std::string _file;
    Scene* _scope = nullptr;
    std::string _objectPath;
    std::string _field;
    std::size_t _errors = 0;
};

// A short description of a JSON value for messages: the string "fast", the number 3, a list.
std::string DescribeJson(const nlohmann::json& value);

// JSON numbers as fields hold them. Nothing when the value is not such a number or does not fit,
// so that no number changes silently on its way in (18446744073709551615 into an int, 1e39 into
// a float).
// The value of an integer JSON number within [min, max].
std::optional<std::int64_t> IntegerIn(const nlohmann::json& value, std::int64_t min, std::int64_t max);
// The value of a JSON number as a float: finite and within a float's range (about ±3.4e38).
std::optional<float> SingleOf(const nlohmann::json& value);
