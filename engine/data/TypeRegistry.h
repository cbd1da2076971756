#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"

class Engine;
class GameObject;
class Object;

// The registry of one engine: which types content files may name (components, data assets, records
// and abstract bases), with their factories, fields and the methods scene events may call. It also
// re-points the handles of every copy (Instantiate, prefabs) before the copy wakes.
//
// How a type describes itself (once, in its own files):
//
//   In the class:   static void Describe(TypeBuilder<Image>& type);   // TypeBuilder: engine/core/Fwd.h
//   In Image.cpp:   void Image::Describe(TypeBuilder<Image>& type) {  // #include "engine/data/TypeBuilder.h"
//                       type.Base<Graphic>()                 // what Graphic::Describe says, inherited
//                           .PACTUM_FIELD(_sprite)           // a serialized field, named as the member
//                           .PACTUM_FIELD_AS(_fillOnWake, "_fillAmount")  // a content name of its own
//                           .PACTUM_METHOD(SetFillAmount)    // a method scene events may call
//                           .Method<&FillFromEvent>("Fill")  // a function `void (Image&, float)`
//                           .Property<&Image::Mask, &Image::SetMask>("_mask");  // read through functions
//                   }
//   In the folder's <Folder>Registration.cpp, one line per type:
//                   registry.Add<Image>("Image");            // a component, asset or record
//                   registry.AddAbstract<Graphic>("Graphic");  // named by content, never created
//   Beside an enum: PACTUM_ENUM_NAMES(ImageType, "ImageType", Simple, Sliced, Tiled, Filled);
//                   (engine/data/EnumNames.h; enums need no registration)
//
// Field access: Describe is a static member of the type it describes, so it reaches the type's
// private fields; fields stay private unless the game's own code needs them. A type that adds
// nothing to its base's description writes no Describe: it inherits the base's. A type that
// cannot include the registry (engine/core) is described where it is added, with the two-argument
// Add. Order does not matter: bases are described through their Describe and records and enums are
// looked up by type when a value is read. A class type with no codec is a record (FieldCodec.h).
//
// Registration functions, one per module or game folder, are called through Use() before any
// content is loaded; Use() runs each function once, so several callers (the app, a tool, a test)
// may ask for the same folder. Registration after loading has begun is not supported: loaded scene
// events point into the registry.
class TypeRegistry final : public EngineModule {
public:
    explicit TypeRegistry(Engine& engine);
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void Use(void (*registration)(TypeRegistry&));

    // A component, data asset or record, by its C++ type, described by C itself or, for a type
    // that cannot describe itself in its own file, by `describe`.
    template <class C>
    void Add(std::string name, void (*describe)(TypeBuilder<C>&) = nullptr) {
        describe_detail::Describe<C>(AddInfo<C>(std::move(name)), describe);
    }
    // A type content may name but not create: a base class, or an engine type such as GameObject.
    template <class C>
    void AddAbstract(std::string name, void (*describe)(TypeBuilder<C>&) = nullptr) {
        static_assert(std::is_base_of_v<Object, C>, "a record is added with Add");
        describe_detail::Describe<C>(AddInfo(std::move(name), TypeKind::Abstract, typeid(C), &IsInstance<C>),
                                     describe);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of an object (its most derived registered class), or null.
    const TypeInfo* TypeOf(const Object& object) const;
    // Every registered type, in registration order.
    const std::deque<TypeInfo>& types() const { return _types; }

    // After the engine copies a subtree: every described handle, handle list, record holding
    // handles and scene-event target in the copy that named part of the original now names the
    // copy. Runs before the copy wakes.
    void OnCopied(GameObject& copy, const ObjectRemap& remap) override;

private:
    template <class C>
    static bool IsInstance(const Object& object) {
        return dynamic_cast<const C*>(&object) != nullptr;
    }
    static bool IsNever(const Object& /*object*/) { return false; }

    // The entry for C, with the factory its C++ type calls for.
    template <class C>
    TypeInfo& AddInfo(std::string name) {
        if constexpr (std::is_base_of_v<Component, C>) {
            static_assert(!std::is_abstract_v<C> && std::is_default_constructible_v<C>,
                          "a component content adds needs a default constructor (else AddAbstract)");
            TypeInfo& info = AddInfo(std::move(name), TypeKind::Component, typeid(C), &IsInstance<C>);
            info.createComponent = []() -> std::unique_ptr<Component> {
                return Component::Create<C>();
            };
            return info;
        } else if constexpr (std::is_base_of_v<Asset, C>) {
            TypeInfo& info = AddInfo(std::move(name), TypeKind::Asset, typeid(C), &IsInstance<C>);
            info.createAsset = [](AssetDatabase& database, std::string assetName) -> Asset* {
                return &database.template Create<C>(std::move(assetName));
            };
            return info;
        } else {
            static_assert(RecordType<C>, "a record is a default-constructible struct");
            return AddInfo(std::move(name), TypeKind::Record, typeid(C), &IsNever);
        }
    }
    TypeInfo& AddInfo(std::string name, TypeKind kind, std::type_index type,
                      bool (*isInstance)(const Object&));

    std::deque<TypeInfo> _types;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;  // the last registered per type
    std::vector<void (*)(TypeRegistry&)> _used;
};
