#pragma once

// engine/data: the data layer. The registry of types content may name (TypeRegistry, with fields
// and scene-event methods), the readers of scene, prefab and asset files (SceneBuilder,
// PrefabLibrary, AssetLoader), scene events, Resources (files inside content/ only), the asset
// database and the saved stores. Depends on engine/core and nlohmann-json. The file formats are
// described in content/README.md.

class TypeRegistry;
struct TypeInfo;
struct FieldInfo;
struct FieldCodecTable;
template <class C>
class TypeBuilder;
struct MethodInfo;
class FieldReader;
class SceneBuilder;
class Prefab;
class PrefabLibrary;
class AssetLoader;
class Resources;
class Asset;
class AssetDatabase;  // in Asset.h
template <class... Args>
class SceneEvent;
