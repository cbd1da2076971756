// Instantiate: the copy of a subtree, built detached, its references re-pointed at the copy (by
// each component's RemapReferences, then by the modules, the registry among them), then woken.
#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Scene.h"

GameObject& Engine::CloneTree(const GameObject& source, Scene& scene, GameObject* parent,
                              ObjectRemap& remap) {
    auto object = std::make_unique<GameObject>(source.Name(), scene);
    GameObject& copy = *object;
    copy._activeSelf = source._activeSelf;
    copy._tag = source._tag;
    copy._layer = source._layer;
    copy._parent = parent;
    remap.Add(source, copy);
    for (std::size_t i = 0; i < source._components.size(); ++i) {
        const Component& original = *source._components[i];
        std::unique_ptr<Component> cloned = original.Clone();
        if (!cloned) {
            Log::Error("Engine: Instantiate cannot copy a component of " + source.Name(), &source);
            continue;
        }
        remap.Add(original, *cloned);
        cloned->SetName(original.Name());
        if (i == 0) {
            copy.ReplaceTransform(std::move(cloned));
        } else {
            copy.Attach(std::move(cloned));
        }
    }
    // Replacing the fresh object's transform keeps that one's (identity) pose: the copy takes the
    // original's.
    copy.transform().CopyLocalPose(source.transform());
    remap.Add(source.transform(), copy.transform());
    for (const auto& child : source._children) {
        CloneTree(*child, scene, &copy, remap);
    }
    ChangeStamp::Note();
    if (parent != nullptr) {
        parent->_children.push_back(std::move(object));
    } else {
        scene.AddRoot(std::move(object));
    }
    return copy;
}

namespace {

void RemapTree(GameObject& object, const ObjectRemap& remap) {
    for (const auto& component : object.components()) {
        Guarded(component.get(), [&] { component->RemapReferences(remap); });
    }
    for (const auto& child : object.children()) {
        RemapTree(*child, remap);
    }
}

}  // namespace

GameObject& Engine::CopyDetached(const GameObject& original, Scene& scene) {
    ObjectRemap remap;
    // Built detached (not active), so no component wakes before the whole copy exists.
    GameObject& copy = CloneTree(original, scene, nullptr, remap);
    copy.SetName(original.Name() + "(Clone)");
    RemapTree(copy, remap);
    for (EngineModule* module : _modules) {
        module->OnCopied(copy, remap);  // the registry re-points described fields
    }
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : original.scene();
    GameObject& copy = CopyDetached(original, scene);
    if (parent != nullptr) {
        copy.transform().SetParent(parent, worldPositionStays);  // wakes the copy when the parent is active
    }
    ActivateObjectTree(copy);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Scene& scene) {
    GameObject& copy = CopyDetached(original, scene);
    ActivateObjectTree(copy);
    return copy;
}
