#include "engine/data/Prefab.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"

namespace {

bool NeedsRemap(const GameObject& object, const TypeRegistry& registry) {
    for (const auto& component : object.components()) {
        const TypeInfo* type = registry.TypeOf(*component);
        if (type != nullptr && type->HasHandleFields()) {
            return true;
        }
    }
    for (const auto& child : object.children()) {
        if (NeedsRemap(*child, registry)) {
            return true;
        }
    }
    return false;
}

// The copy has the template's shape, so the two trees are walked side by side.
void MapTrees(const GameObject& original, GameObject& copy, ObjectRemap& remap) {
    remap.Add(original, copy);
    if (original.components().size() == copy.components().size()) {
        for (std::size_t i = 0; i < original.components().size(); ++i) {
            remap.Add(*original.components()[i], *copy.components()[i]);
        }
    }
    const std::size_t children = std::min(original.children().size(), copy.children().size());
    for (std::size_t i = 0; i < children; ++i) {
        MapTrees(*original.children()[i], *copy.children()[i], remap);
    }
}

void RemapFields(GameObject& copy, const ObjectRemap& remap, const TypeRegistry& registry) {
    for (const auto& component : copy.components()) {
        const TypeInfo* type = registry.TypeOf(*component);
        if (type == nullptr) {
            continue;
        }
        for (const FieldInfo& field : type->fields) {
            field.Remap(static_cast<Object*>(component.get()), remap);
        }
    }
    for (const auto& child : copy.children()) {
        RemapFields(*child, remap, registry);
    }
}

}  // namespace

Prefab::Prefab(std::string name, Engine& engine)
    : _name(std::move(name)), _engine(engine), _scene(std::make_unique<Scene>("Prefab " + _name, engine)) {}

Prefab::~Prefab() = default;

void Prefab::SetRoot(GameObject* root) {
    _root = Handle<GameObject>(root);
    _objectCount = 1;
    if (root != nullptr) {
        _objectCount = 0;
        std::vector<const GameObject*> work{root};
        while (!work.empty()) {
            const GameObject* next = work.back();
            work.pop_back();
            ++_objectCount;
            for (const auto& child : next->children()) {
                work.push_back(child.get());
            }
        }
    }
    _remapFields = root != nullptr && NeedsRemap(*root, _engine.Module<TypeRegistry>());
}

GameObject& Prefab::Instantiate(Transform* parent) {
    return Copy(parent != nullptr ? parent->gameObject().scene() : _engine.ActiveScene(), parent);
}

GameObject& Prefab::Instantiate(Scene& scene) {
    return Copy(scene, nullptr);
}

GameObject& Prefab::Copy(Scene& scene, Transform* parent) {
    GameObject* original = _root.Get();
    if (original == nullptr) {
        // A prefab whose file had no object (already reported): an empty object stands in.
        return parent != nullptr ? scene.CreateGameObject(_name, &parent->gameObject())
                                 : scene.CreateGameObject(_name);
    }
    // Built inactive when fields must be re-pointed, so nothing wakes before they are.
    const bool active = original->activeSelf();
    const bool holdBack = _remapFields && active;
    if (holdBack) {
        original->SetActive(false);
    }
    GameObject& copy = parent != nullptr ? _engine.Instantiate(*original, parent, false)
                                         : _engine.Instantiate(*original, scene);
    if (_remapFields) {
        ObjectRemap remap;
        MapTrees(*original, copy, remap);
        RemapFields(copy, remap, _engine.Module<TypeRegistry>());
    }
    if (holdBack) {
        original->SetActive(true);
        copy.SetActive(true);
    }
    return copy;
}
