#pragma once

#include <string>
#include <string_view>

#include "engine/data/TypeInfo.h"

class AssetDatabase;
class Resources;
class TypeRegistry;

// " (did you mean 'X'?)" for a misspelt name in content, from what the registry, the asset
// database or the content folder holds; an empty string when nothing is close (ClosestName).
// Appended to the loader's messages, so the game's log and the checker both show the hint.
std::string TypeHint(const TypeRegistry& registry, std::string_view name, TypeKind kind);
std::string FieldHint(const TypeInfo& type, std::string_view name);
std::string MethodHint(const TypeInfo& type, std::string_view name);
std::string AssetHint(const AssetDatabase& database, std::string_view name);
// Names of the files of a content folder ("prefabs", ".json"), as content names them.
std::string FileNameHint(const Resources& resources, std::string_view folder, std::string_view extension,
                         std::string_view name);
