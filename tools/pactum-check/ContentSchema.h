#pragma once

#include <string>

#include <nlohmann/json.hpp>

class Engine;
struct TypeInfo;

// The content formats as the registry describes them, for designers and their editors.

// A type's fields, one per line: name, kind and default value (the value a new component or asset
// starts with; "-" where there is none to show, as for records described on their own).
std::string DescribeType(Engine& engine, const TypeInfo& type);

// A JSON Schema (draft 2020-12) of asset, scene and prefab files: every registered type's fields
// with their kinds, enums with their value names, records nested by reference, components and
// assets checked by their "type".
nlohmann::json ContentSchema(Engine& engine);
